/*
 * Turns a terminal's properties into a refusal, and a refusal into its message; nothing is written
 * or queried here.
 */
#include "northdev/viewer_checks.h"

std::string refusal_text(ViewerRefusal refusal) {
  const char* message = nullptr;
  switch (refusal) {
    case ViewerRefusal::none:
      return {};
    case ViewerRefusal::insufficient_memory:
      message = "Insufficient memory.";
      break;
    case ViewerRefusal::ega_required:
      message = "EGA required.";
      break;
    case ViewerRefusal::color_mode_required:
      message = "Color mode required.";
      break;
  }
  return std::string("\r\n") + message + "\r\n";
}

ViewerRefusal check_display(bool output_is_terminal, int terminal_colours, bool knows_colour_sequences) {
  if (!output_is_terminal) return ViewerRefusal::ega_required;
  // Zero must be taken out before the below-eight test, which would refuse it even when the colour
  // sequences are known; -1 goes on to that test and is refused.
  if (terminal_colours == 0) {
    return knows_colour_sequences ? ViewerRefusal::none : ViewerRefusal::color_mode_required;
  }
  // Fewer than eight colours is a monochrome terminal for our purpose.
  if (terminal_colours < 8) return ViewerRefusal::color_mode_required;
  return ViewerRefusal::none;
}
