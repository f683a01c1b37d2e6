// Reading a typed line: the prompt, the echo that follows each edit, and the
// "Redo from start" loop for lines that do not parse.
#include <algorithm>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/number_format.h"

namespace {

// Where the typed line begins on the screen. The row moves up when the text
// area scrolls under the line.
struct EchoOrigin {
  int row;
  int column;
};

// Cell position of character offset n of the line.
void cursor_to_offset(Console& con, const EchoOrigin& origin, std::size_t offset) {
  std::size_t linear = static_cast<std::size_t>(origin.column - 1) + offset;
  con.row = origin.row + static_cast<int>(linear / screen_columns);
  con.column = static_cast<int>(linear % screen_columns) + 1;
  if (con.row > text_area_rows) {
    con.row = text_area_rows;
    con.column = screen_columns + 1;
  }
}

// Writes the line from its origin, blanking what an earlier, longer version
// left behind, and scrolls when the line grows past row 24.
void draw_line(Console& con, EchoOrigin& origin, const std::string& text, std::size_t& shown) {
  cursor_to_offset(con, origin, 0);
  std::size_t length = std::max(text.size(), shown);
  for (std::size_t i = 0; i < length; ++i) {
    if (con.column > screen_columns && con.row == text_area_rows && origin.row > 1) --origin.row;
    put_character(con, i < text.size() ? static_cast<unsigned char>(text[i]) : ' ');
  }
  shown = text.size();
}

std::string edit_typed_line(Console& con) {
  if (con.column > screen_columns) end_line(con);
  EchoOrigin origin{con.row, con.column};
  LineEditor editor;
  std::size_t shown = 0;
  for (;;) {
    std::string key = wait_key(con);
    EditResult result = edit_line(editor, key);
    if (result == EditResult::done) break;
    if (result == EditResult::bell) {
      beep(con);
      continue;
    }
    draw_line(con, origin, editor.text, shown);
    cursor_to_offset(con, origin, editor.position);
  }
  // The cursor goes behind the whole line, then to the start of the next row.
  bool fills_its_last_row =
      !editor.text.empty() && (static_cast<std::size_t>(origin.column - 1) + editor.text.size()) % screen_columns == 0;
  if (fills_its_last_row) {
    cursor_to_offset(con, origin, editor.text.size() - 1);
    con.column = screen_columns + 1;
  } else {
    cursor_to_offset(con, origin, editor.text.size());
  }
  end_line(con);
  return editor.text;
}

void print_prompt(Console& con, std::string_view prompt) {
  for (char c : prompt) put_character(con, static_cast<unsigned char>(c));
}

void redo_from_start(Console& con) {
  end_line(con);
  print_line(con, "Redo from start");
}

}  // namespace

std::string read_text(Console& con, std::string_view prompt) {
  for (;;) {
    print_prompt(con, prompt);
    std::optional<std::string> text = parse_text_line(edit_typed_line(con));
    if (text) return *text;
    redo_from_start(con);
  }
}

std::optional<float> read_number_or_empty(Console& con, std::string_view prompt) {
  for (;;) {
    print_prompt(con, prompt);
    const std::string line = edit_typed_line(con);
    if (line.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    std::optional<float> value = parse_number_line(line);
    if (value) return value;
    redo_from_start(con);
  }
}

float read_number(Console& con, std::string_view prompt) {
  for (;;) {
    print_prompt(con, prompt);
    std::optional<float> value = parse_number_line(edit_typed_line(con));
    if (value) return *value;
    redo_from_start(con);
  }
}
