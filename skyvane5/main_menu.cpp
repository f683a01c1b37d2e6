/*
 * Runs the program's main menu as an endless loop: the menu is drawn, one key is read as a number,
 * the number is looked up in the entry table and the entry's action is carried out. Each action
 * answers with a handover, and the loop looks only for the one that asks for the exit screen. The
 * features share the console, so the menu sets its own text attributes and clears the screen on
 * every round.
 */
#include <string_view>

#include "calculators/calculators.h"
#include "console/console.h"
#include "console/program_end.h"
#include "lookangles/look_angles.h"
#include "lookangles/today_sky.h"
#include "shell/handover.h"
#include "shell/patterns.h"
#include "shell/screens.h"
#include "skyvane5/main_menu.h"

namespace {

enum class MenuAction {
  focal_length,
  square_pad,
  pier_mount,
  deviation_map,
  location_lookup,
  look_angles,
  exit,
};

struct MenuEntry {
  float choice;           // the digit key that selects it
  std::string_view line;  // its "=" stands in column 27
  MenuAction action;
};

// The order here must match menu_digits: both lists are drawn from first_entry_row downwards, two
// rows apart, so the digit beside a line is right only while the positions agree.
constexpr MenuEntry menu_entries[] = {
    {1, "                          = FIND FOCAL LENGTH & F/D RATIO", MenuAction::focal_length},
    {2, "                          = FIND CONCRETE VOL. FOR SQUARE PAD", MenuAction::square_pad},
    {3, "                          = FIND CONCRETE VOL. FOR PIER MOUNT", MenuAction::pier_mount},
    {4, "                          = FIND MAGNETIC DEVIATIONS (true north)", MenuAction::deviation_map},
    {5, "                          = FIND LONGITUDE & LATUTIDES FOR U.S. CITIES", MenuAction::location_lookup},
    {6, "                          = FIND THE SATELLITE LOOK ANGLES", MenuAction::look_angles},
    {7, "                          = EXIT TO DOS", MenuAction::exit},
};
constexpr const char* menu_digits[] = {"1", "2", "3", "4", "5", "6", "7"};

// The box spans columns 28 to 56 of rows 2 to 6.
constexpr std::string_view box_top = "                           * * * * * * * * * * * * * * *";
constexpr std::string_view box_middle = "                           *                           *";
constexpr std::string_view title = "SKYVANE";
constexpr int title_row = 4, title_column = 32;

constexpr int first_entry_row = 9;  // entries on every other row, 9 to 21
constexpr int digit_column = 25;    // one blank left of the "="
constexpr int prompt_row = 23, prompt_column = 29;
constexpr std::string_view prompt = "PLEASE ENTER YOUR SELECTION ";

// Draws the menu and returns the number of the key pressed (0 for any key
// but a digit).
float ask_menu_choice(Console& con) {
  set_normal(con);  // the menu looks the same whatever the feature left
  clear_screen(con);
  click(con);
  // This empty line takes row 1, so the box starts on row 2 and its three middle lines fill rows 3
  // to 5, round the title on row 4.
  print_line(con);
  print_line(con, box_top);
  for (int i = 0; i < 3; ++i) print_line(con, box_middle);
  print_line(con, box_top);
  move_cursor(con, title_row, title_column);
  set_bright(con);
  print_line(con, title);

  set_normal(con);
  int row = first_entry_row;
  for (const MenuEntry& entry : menu_entries) {
    move_cursor(con, row, 1);
    print_line(con, entry.line);
    row += 2;
  }
  set_bright(con);
  // The digits come after the entry lines, because those lines begin with blanks from column 1 and
  // would wipe out a digit already in column 25.
  row = first_entry_row;
  for (const char* digit : menu_digits) {
    move_cursor(con, row, digit_column);
    print_line(con, digit);
    row += 2;
  }
  move_cursor(con, prompt_row, prompt_column);
  print_text(con, prompt);

  set_normal(con);
  return text_to_number(wait_key(con));
}

Handover carry_out(Console& con, MenuAction action, const Settings& settings, const FieldModel& model) {
  switch (action) {
    case MenuAction::focal_length:
      return run_focal_length(con);
    case MenuAction::square_pad:
      return run_square_pad(con);
    case MenuAction::pier_mount:
      return run_pier_mount(con);
    case MenuAction::deviation_map:
      // A setting that was never given counts as off, and the map then starts without a day.
      if (settings.today.value_or(false)) {
        run_child(con, map_of_day_command("NORTHDEV.EXE", today_of(con)));
      } else {
        run_child(con, "NORTHDEV.EXE");
      }
      break;
    case MenuAction::location_lookup:
      run_child(con, "LOCFIND.EXE");
      break;
    case MenuAction::look_angles:
      return run_look_angles(con, settings, model);
    case MenuAction::exit:
      return Handover::exit_screen;
  }
  // The child programs hand nothing back, so their cases break to here and the menu follows them.
  return Handover::main_menu;
}

// The action of a menu choice; none for a value no entry has.
const MenuEntry* find_entry(float choice) {
  // Comparing floats exactly is sound here, as small whole numbers have exact float values. Keys
  // 0, 8 and 9 match no entry, just like a letter read as 0.
  for (const MenuEntry& entry : menu_entries)
    if (entry.choice == choice) return &entry;
  return nullptr;
}

}  // namespace

void run_main_menu(Console& con, const Settings& settings, const FieldModel& model) {
  for (;;) {
    const MenuEntry* entry = find_entry(ask_menu_choice(con));
    if (entry == nullptr) {
      show_wrong_response(con);
      continue;
    }
    // This is the sole way out of the loop; after any other handover the menu is drawn afresh.
    if (carry_out(con, entry->action, settings, model) == Handover::exit_screen) show_exit_screen(con);
  }
}
