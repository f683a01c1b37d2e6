#pragma once

#include <optional>
#include <string_view>

struct Console;

// What the site dialog's question screens share: the found places' and the
// offers of the child programs.

// The screen cleared with a click and the title bright on row 8; the
// question's lines follow.
void open_question_screen(Console& con, std::string_view title);

// The Y and N of a "[ ]es" and a "[ ]o" line, bright in their brackets on
// the rows given, then a key: true for Y, false for N, either case. Any
// other key gets the wrong-response screen and nothing, and the question is
// drawn again.
std::optional<bool> answer_yes_no(Console& con, int yes_row, int no_row);
