#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The state of one typed line while it is being edited.
struct LineEditor {
  std::string text;          // at most line_limit characters
  std::size_t position = 0;  // edit position, 0..text.size()
  bool insert = false;       // overwrite mode at the start
};

constexpr std::size_t line_limit = 255;

enum class EditResult {
  changed,  // the key was used (the text or the position may have changed)
  bell,     // the key has no use here or the line is full: ring the bell
  done,     // Enter: the line is complete
};

// Applies one key text to the line.
EditResult edit_line(LineEditor& editor, std::string_view key);
