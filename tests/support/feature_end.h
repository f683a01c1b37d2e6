#pragma once

#include "shell/handover.h"
#include "tests/support/headless_run.h"

// How a feature's run ended, and the ends its tables name.
using FeatureEnd = RunEnd<Handover>;
inline FeatureEnd handed_over(Handover to) { return {.returned = to, .exit_status = std::nullopt}; }
inline const FeatureEnd waiting_for_key{};
