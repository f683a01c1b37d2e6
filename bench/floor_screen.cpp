// The floor of the comparison: the least an ncurses program does to show
// skyvane5's first screen. It paints the same cells in the same colours,
// waits for one key and ends.
//   floor_screen SCREEN   (the cells as screen_floors writes them)
#include <curses.h>
#include <clocale>
#include <cstdio>
#include <string>

#include "console/real/colors.h"
#include "console/real/cp437.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::FILE* file = std::fopen(argv[1], "r");
  if (file == nullptr) return 2;
  char line[80 * 4 + 2];  // a row and its line end
  unsigned cells[25][80][2] = {};
  for (int row = 0; row < 25 && std::fgets(line, sizeof line, file) != nullptr; ++row) {
    for (int column = 0; column < 80; ++column)
      std::sscanf(line + column * 4, "%2x%2x", &cells[row][column][0], &cells[row][column][1]);
  }
  std::fclose(file);

  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  start_color();
  ColorMode mode = COLORS >= 256 ? ColorMode::palette256 : ColorMode::ansi8;
  for (int attribute = 0; attribute < 128; ++attribute) {
    CellLook look = look_of(static_cast<unsigned char>(attribute), mode);
    if (look.pair != 0)
      init_pair(static_cast<short>(look.pair), static_cast<short>(look.foreground),
                static_cast<short>(look.background));
  }
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) {
      CellLook look = look_of(static_cast<unsigned char>(cells[row][column][1]), mode);
      wchar_t glyph[2] = {static_cast<wchar_t>(cp437_to_unicode(static_cast<unsigned char>(cells[row][column][0]))), 0};
      if (glyph[0] == 0) glyph[0] = L' ';
      cchar_t cell;
      setcchar(&cell, glyph, look.bold ? A_BOLD : A_NORMAL, static_cast<short>(look.pair), nullptr);
      mvwadd_wchnstr(stdscr, row, column, &cell, 1);
    }
  refresh();
  getch();
  endwin();
  return 0;
}
