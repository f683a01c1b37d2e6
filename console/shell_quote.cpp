/*
 * Wraps text in single quotes; empty text still gives a word, ''.
 */
#include "console/shell_quote.h"

std::string quote_for_shell(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}
