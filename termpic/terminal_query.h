#pragma once

// Asks the terminal what it can show (see terminal_answers.h) and listens for
// at most `limit_ms`: a terminal that does not answer in that time is taken
// to have neither, and the listening never waits longer. `input_fd` must be in
// raw mode; what arrives meanwhile (keys included) is consumed.

#include "termpic/terminal_answers.h"

#include <string>

inline constexpr int answer_limit_ms = 200;  // a terminal over a slow link answers well within this

// `ask_attributes` is the description's request (u9); without one only the
// kitty query is sent when `ask_kitty`, and the listening ends at the limit.
TerminalAnswers ask_terminal(int input_fd, int output_fd, const std::string& ask_attributes, bool ask_kitty,
                             int limit_ms = answer_limit_ms);
