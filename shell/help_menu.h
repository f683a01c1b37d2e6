#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "shell/handover.h"

struct Console;

// The three-choice help menu that closes every feature.
struct HelpMenu {
  int title_row;           // an empty row 1 comes first when 2
  std::string_view title;  // printed from column 1
  int first_entry_row;     // entries on r, r + 2, r + 4
  std::array<std::string_view, 3> entries;
  int digit_column;
  int prompt_row, prompt_column;
  std::string_view prompt;        // line-fit rule applies
  bool refusal_tone_after_wrong;  // the satellite menu's extra tone
};

// The answer: key 1, 2 or 3.
enum class HelpAnswer { feature_again, main_menu, exit_screen };

HelpAnswer run_help_menu(Console& con, const HelpMenu& menu);

// Where the program goes after the answer; none for the feature again.
std::optional<Handover> handover_after(HelpAnswer answer);
