// The line editor under random key texts, first on its own, then through
// read_text and read_number on the headless console.
#include <cstdint>
#include <string>
#include <vector>
#include <version>

#include "console/line_editor.h"
#include "tests/fuzz/fuzz_check.h"

// The console reports errors with std::source_location; a compiler without
// it fuzzes the editor alone.
#if defined(__cpp_lib_source_location)
#define FUZZ_THROUGH_CONSOLE 1
#include "console/console.h"
#include "console/headless.h"
#include "console/screen.h"
#include "tests/support/headless_run.h"
#endif

namespace {

// Byte 0 followed by another byte is a two-character key text; every other
// byte is a one-character key.
std::vector<std::string> key_texts(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < size; ++i) {
    // A 0 in the last place has no partner and becomes a one-character text of code 0. The bytes
    // 41 00 48 00 give "A", then 0 with 'H', then 0 alone.
    if (data[i] == 0 && i + 1 < size) {
      // Built by count, since the literal "\0" would convert to an empty string.
      keys.push_back(std::string(1, '\0') + static_cast<char>(data[i + 1]));
      ++i;
    } else {
      keys.emplace_back(1, static_cast<char>(data[i]));
    }
  }
  return keys;
}

// Feeds the keys to one editor and compares its state before and after each, so a broken rule
// shows at the key that broke it.
void edit_alone(const std::vector<std::string>& keys) {
  LineEditor editor;
  for (const std::string& key : keys) {
    const LineEditor before = editor;
    const EditResult result = edit_line(editor, key);
    fuzz_check(editor.text.size() <= line_limit, "a typed line holds at most 255 characters");
    fuzz_check(editor.position <= editor.text.size(), "the edit position stays inside the line");
    if (result == EditResult::bell)
      fuzz_check(editor.text == before.text && editor.position == before.position && editor.insert == before.insert,
                 "a refused key leaves the line unchanged");
    if (result == EditResult::done) {
      fuzz_check(editor.text == before.text, "Enter does not change the line");
      // The next key starts a new line with the default text, position and insert mode; nothing
      // carries over from the finished line.
      editor = LineEditor{};
    }
  }
}

#if FUZZ_THROUGH_CONSOLE
void check_console(const Console& con) {
  fuzz_check(con.row >= 1 && con.row <= text_area_rows, "the cursor stays in rows 1 to 24");
  // Column 81 is allowed: it is the place just past the last cell, after a character in column 80.
  fuzz_check(con.column >= 1 && con.column <= screen_columns + 1, "the cursor stays in columns 1 to 81");
  for (int column = 1; column <= screen_columns; ++column)
    fuzz_check(cell_at(con.screen, screen_rows, column).character == ' ', "typing never reaches row 25");
}

// Fits the key observer's signature and ignores the text, so the console rules are also checked
// while a read is still going on.
void observe(const Console& con, std::string_view) { check_console(con); }

void read_on_console(const std::vector<std::string>& keys, std::uint8_t where) {
  // The headless state lies outside this function, so it is cleared before and after; otherwise
  // one input's keys and observer could reach the next.
  headless::reset();
  headless::set_key_observer(observe);
  headless::push_keys(keys);
  Console con;
  set_colors(con, 7, 1);
  clear_screen(con);
  // One byte picks the start: 100 gives row 1 + 100 % 24 = 5 and column 1 + 100 / 24 = 5. As a
  // byte ends at 255, the columns reached are 1 to 11.
  move_cursor(con, 1 + where % text_area_rows, 1 + (where / text_area_rows) % screen_columns);
  bool as_number = where & 1;
  // The loop has no exit of its own. It is left when the keys run out in the middle of a read,
  // which end.waiting() confirms afterwards.
  const auto end = run_until_keys_run_out([&] {
    for (;;) {
      if (as_number) {
        (void)read_number(con, "   MINUTES ");
      } else {
        const std::string text = read_text(con, "   CITY ");
        fuzz_check(text.size() <= line_limit, "read_text returns at most 255 characters");
      }
      check_console(con);
      fuzz_check(con.column == 1, "a read ends at the start of a row");
      // Number and text reads take turns, so each kind also starts from the screen the other left.
      as_number = !as_number;
    }
  });
  fuzz_check(end.waiting(), "typing never ends the program");
  headless::reset();
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte is kept for the cursor's start, which is why an empty input returns early. It
  // is skipped even where the console is not built in, so an input means the same keys in either
  // build.
  const std::vector<std::string> keys = key_texts(data + 1, size - 1);
  edit_alone(keys);
#if FUZZ_THROUGH_CONSOLE
  read_on_console(keys, data[0]);
#endif
  return 0;
}
