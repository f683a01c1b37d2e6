#pragma once

#include "cli/command.h"

// skyvane5 catalogue show [NAME] | update FILE.
extern const Command catalogue_command;
