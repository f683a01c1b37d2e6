#pragma once

#include "console/real/key_decode.h"

// The key map of the terminal that the current terminal-library screen runs
// on: the library's fixed key codes, the extended keys its terminal
// description names, and the sequences the usual terminals send that the
// description lacks, taught to the library under codes of our own. Mouse
// reports come through as their bytes.
KeyMap load_key_map();
