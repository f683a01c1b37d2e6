#pragma once

// How a cell's attribute byte shows on a terminal.
enum class ColorMode {
  monochrome,  // no colours (or NO_COLOR): as a monochrome adapter shows it
  ansi8,       // the 8 ANSI colours, bold for the bright foregrounds
  palette256,  // the 256-colour palette, all 16 colours exact
};

struct CellLook {
  int foreground = -1;  // terminal colour number; -1 = the terminal's own
  int background = -1;
  int pair = 0;  // colour pair that holds foreground on background
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // shown as blanks
};

CellLook look_of(unsigned char attribute, ColorMode mode);

// Terminal colour of a colour 0..15 in this mode (0..7 only for ansi8).
int terminal_color(int color, ColorMode mode);

// Colour pairs this mode needs: every pair number look_of returns is below it.
int color_pairs_needed(ColorMode mode);
