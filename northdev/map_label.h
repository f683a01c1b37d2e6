#pragma once

#include <string>

// One text of the picture and the box it stands in: pixels of the 640 x 350
// frame, x to the right, y down, inclusive.
struct MapLabel {
  std::string text;
  int x0, y0, x1, y1;
};
