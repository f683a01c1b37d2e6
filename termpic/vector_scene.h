#pragma once

// A picture as what it is made of, for drawing it at the resolution of the
// character cells: paths of ink, filled areas, marks and texts, in the
// coordinates of the picture's own frame of pixels.

#include "termpic/picture_labels.h"

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct ScenePoint {
  double x = 0.0;  // pixels of the frame, x to the right, y down; a pixel's centre is its index
  double y = 0.0;
};

struct ScenePath {
  std::vector<ScenePoint> points;  // joined in order
  bool thick = false;              // drawn twice as wide
  Rgb ink;
};

// A closed area: the cells whose centre lies inside take its paper colour.
struct SceneFill {
  std::vector<ScenePoint> outline;
  Rgb paper;
};

// One character standing for a point (a satellite), in the cell the point falls in.
struct SceneMark {
  ScenePoint at;
  std::string glyph;  // one character of one cell, UTF-8
  Rgb ink;
};

// A ruled box holding lines of text: at cell resolution it grows across to
// hold its texts between its sides, and clears what is under it.
struct SceneFrame {
  PixelBox box;                     // pixels of the frame
  std::vector<PictureLabel> lines;  // each on the row of its box, centred in the frame
};

struct VectorScene {
  int width = 0;  // the frame, pixels
  int height = 0;
  Rgb paper{255, 255, 255};
  Rgb text_ink{0, 0, 0};  // the labels' colour
  std::vector<SceneFill> fills;
  std::vector<ScenePath> paths;
  std::vector<SceneMark> marks;
  std::vector<SceneFrame> frames;
  std::vector<PictureLabel> labels;  // written as text cells over everything else
  bool labels_placed = false;        // the labels' boxes are cells already (x0, y0 = column, row)
};
