#include "console/line_editor.h"

#include "console/keys.h"

namespace {

constexpr std::size_t tab_width = 8;

bool is_word_char(char c) { return c != ' '; }

// A character key that types itself: codes 32 to 255 of the PC character
// set, except 127, which the keyboard gives for Ctrl+Backspace.
bool is_typed_character(std::string_view key) {
  if (key.size() != 1) return false;
  const auto code = static_cast<unsigned char>(key[0]);
  return code >= 32 && code != 127;
}

EditResult type_character(LineEditor& editor, char c) {
  const bool grows = editor.insert || editor.position == editor.text.size();
  if (grows && editor.text.size() >= line_limit) return EditResult::bell;
  if (editor.insert || editor.position == editor.text.size())
    editor.text.insert(editor.position, 1, c);
  else
    editor.text[editor.position] = c;
  ++editor.position;
  return EditResult::changed;
}

// Blanks up to the next multiple of 8 characters, always inserted; all or
// none of them, so a line near its limit is left as it was.
EditResult insert_tab(LineEditor& editor) {
  const std::size_t count = tab_width - editor.position % tab_width;
  if (editor.text.size() + count > line_limit) return EditResult::bell;
  editor.text.insert(editor.position, count, ' ');
  editor.position += count;
  return EditResult::changed;
}

EditResult delete_left(LineEditor& editor) {
  if (editor.position > 0) {
    --editor.position;
    editor.text.erase(editor.position, 1);
  } else if (!editor.text.empty()) {
    editor.text.erase(0, 1);  // at the start it takes the character under it
  }
  return EditResult::changed;
}

EditResult delete_under(LineEditor& editor) {
  if (editor.position < editor.text.size()) editor.text.erase(editor.position, 1);
  return EditResult::changed;
}

EditResult move_right(LineEditor& editor) {
  if (editor.position == editor.text.size()) {
    if (editor.text.size() >= line_limit) return EditResult::bell;
    editor.text.push_back(' ');
  }
  ++editor.position;
  editor.insert = false;
  return EditResult::changed;
}

std::size_t previous_word_start(const std::string& text, std::size_t position) {
  while (position > 0 && !is_word_char(text[position - 1])) --position;
  while (position > 0 && is_word_char(text[position - 1])) --position;
  return position;
}

// Start of the next word, or the end of the line when no word follows.
std::size_t next_word_start(const std::string& text, std::size_t position) {
  while (position < text.size() && is_word_char(text[position])) ++position;
  while (position < text.size() && !is_word_char(text[position])) ++position;
  return position;
}

// The movement keys and the two line erasers; each also ends insert mode.
EditResult apply_scan_key(LineEditor& editor, unsigned char scan) {
  switch (scan) {
    case scan_right:
      return move_right(editor);
    case scan_delete:
      return delete_under(editor);
    case scan_insert:
      editor.insert = !editor.insert;
      return EditResult::changed;
    case scan_left:
      if (editor.position > 0) --editor.position;
      break;
    case scan_ctrl_left:
      editor.position = previous_word_start(editor.text, editor.position);
      break;
    case scan_ctrl_right:
      editor.position = next_word_start(editor.text, editor.position);
      break;
    case scan_home:
      editor.position = 0;
      break;
    case scan_end:
      editor.position = editor.text.size();
      break;
    case scan_ctrl_end:
      editor.text.erase(editor.position);
      break;
    default:
      return EditResult::bell;
  }
  editor.insert = false;
  return EditResult::changed;
}

}  // namespace

EditResult edit_line(LineEditor& editor, std::string_view key) {
  if (editor.text.size() > line_limit) editor.text.resize(line_limit);
  if (editor.position > editor.text.size()) editor.position = editor.text.size();

  if (key.size() == 2 && key[0] == '\0') return apply_scan_key(editor, static_cast<unsigned char>(key[1]));
  if (is_typed_character(key)) return type_character(editor, key[0]);
  if (key.size() != 1) return EditResult::bell;
  switch (key[0]) {
    case key_enter:
      return EditResult::done;
    case key_backspace:
      return delete_left(editor);
    case key_tab:
      return insert_tab(editor);
    case key_escape:
      editor.text.clear();
      editor.position = 0;
      editor.insert = false;
      return EditResult::changed;
    default:
      return EditResult::bell;
  }
}
