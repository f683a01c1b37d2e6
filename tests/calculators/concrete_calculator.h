#pragma once

// The square-pad and pier-mount calculators run the same frame of screens
// (printer question, dimensions, result, report, pause, help menu) with
// their own texts and places; each describes itself once for the shared
// tests of concrete_test.cpp.

#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "shell/handover.h"
#include "tests/support/feature_end.h"
#include "tests/support/screen_expect.h"

struct Columns {
  int first;
  int last;
};

// Typed dimensions and the figure the result row shows after its text.
struct ConcreteVolume {
  std::vector<std::string> dimensions;
  std::string shown;
};

// Typed dimensions and every byte the printer gets.
struct ConcreteReport {
  std::vector<std::string> dimensions;
  std::string printed;
};

// A key at the help menu, where it leads and the tones after the menu's click.
struct HelpKey {
  std::string key;
  FeatureEnd end;
  std::string after_menu;
};

struct ConcreteCalculator {
  const char* name;
  Handover (*run)(Console& con);

  // The printer question, waiting for its key: the whole screen, the bright
  // title on row 7 and the bright digits on row 16 with normal between.
  ScreenRows printer_question;
  Columns title;
  Columns digits;

  // A straight run with the printer off, waiting at the pause: the typed
  // dimensions, the whole screen, the normal first prompt and the result row,
  // bright from column 1.
  std::vector<std::string> dimensions;
  ScreenRows result_screen;
  int first_prompt_row;
  int result_row;
  int result_bright_last;
  std::string result_text;

  std::vector<ConcreteVolume> volumes;
  std::vector<ConcreteReport> reports;

  // The help menu after the pause key: the whole screen, its bright title on
  // row 4, the bright digits of rows 9, 11 and 13 with normal entries after
  // them, and the bright prompt on row 20.
  std::string pause_key;
  ScreenRows help_menu;
  Columns help_title;
  int help_digit_column;
  Columns help_prompt;
  std::vector<HelpKey> help_keys;
};

extern const ConcreteCalculator square_pad;
extern const ConcreteCalculator pier_mount;

inline void PrintTo(const ConcreteCalculator* calculator, std::ostream* out) { *out << calculator->name; }
