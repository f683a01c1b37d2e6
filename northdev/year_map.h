#pragma once

// The deviation map of any date, drawn at run time: the outline, title,
// captions, arrows and frame of the stored 1990 map, baked into the program,
// with the lines of equal deviation of that date from the field model, each
// labelled with its value where it neither touches another label, another
// line nor the map's texts, and the month and year as the signature.

#include "geomag/field_model.h"
#include "northdev/ink_bitmap.h"
#include "northdev/map_label.h"
#include "northdev/map_projection.h"
#include "pointing/calendar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using MapDate = CalendarDate;

// A line's figures and where they stand; `on_line` is the point of the line
// the box is centred on.
struct PlacedFigures {
  int level = 0;   // degrees, east positive
  MapLabel label;  // the figures without sign
  PixelPoint on_line;
};

// A line of the map as a line, for drawing it at another resolution.
struct MapPath {
  std::vector<PixelPoint> points;
  bool thick = false;  // the zero line
};

struct YearMap {
  InkBitmap ink;
  std::vector<MapPath> paths;  // the lines of equal deviation drawn, as lines
  std::vector<PlacedFigures> figures;
  MapLabel signature;  // "January 2026"
};

// Nothing when the date is outside the model's span or the baked parts are
// damaged.
std::optional<YearMap> draw_year_map(const FieldModel& model, const MapDate& date);

// The texts of the map with their boxes, for showing them as text cells.
std::vector<MapLabel> year_map_labels(const YearMap& map);

// 640 x 350 pixels of 4 bytes, in the display colours of the stored map.
std::vector<std::uint8_t> year_map_rgba(const YearMap& map);
