#pragma once

// The chart of the sky drawn three ways: as SVG with real text, as pixels
// (for PNG and the picture protocols), and as a vector scene for character
// cells. Each places the names at its own resolution.

#include "skychart/sky_chart.h"
#include "termpic/vector_scene.h"

#include <cstdint>
#include <string>
#include <vector>

struct SkyDrawing {
  std::string title;                 // "Sky from 39.74N 104.99W"
  std::vector<std::string> unnamed;  // satellites whose names found no room
};

std::string sky_svg(const SkyChart& chart, const ChartFrame& frame, SkyDrawing& drawing);

// frame.width x frame.height pixels of 4 bytes.
std::vector<std::uint8_t> sky_rgba(const SkyChart& chart, const ChartFrame& frame, SkyDrawing& drawing);

// For columns x rows cells; the names and ticks are placed in cells.
VectorScene sky_scene(const SkyChart& chart, int columns, int rows, SkyDrawing& drawing);

// "Not named for want of room: A, B", for the names of the last drawing that
// found no room; the files have it under the chart, the terminal after it.
std::string unnamed_line(const SkyDrawing& drawing);

// The name a satellite is shown with: " (blocked)" after it behind the skyline.
std::string shown_name(const ChartSatellite& satellite);
