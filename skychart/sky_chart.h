#pragma once

// A chart of the sky from a site: azimuth across (the half toward the
// equator, or all round), elevation up from the level horizon; the
// geostationary arc as the site sees it, the satellites above the horizon,
// and the skyline of the site where one is given, with the satellites behind
// it marked blocked.

#include "pointing/site_geometry.h"
#include "skychart/horizon_profile.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct SkyTarget {
  std::string name;
  float longitude_east = 0.0f;
};

struct ChartSatellite {
  std::string name;
  float longitude_east = 0.0f;
  double azimuth = 0.0;  // degrees true, 0 to 360
  double elevation = 0.0;
  bool blocked = false;  // behind the skyline
};

struct SkyChart {
  double azimuth_first = 90.0;  // the left edge, degrees; the right edge is azimuth_first + azimuth_span
  double azimuth_span = 180.0;
  double elevation_top = 90.0;             // the top edge; the bottom is the level horizon
  std::vector<HorizonPoint> arc;           // the arc above the level horizon, west to east along the orbit
  std::vector<ChartSatellite> satellites;  // those above the level horizon, by azimuth
  std::optional<HorizonProfile> horizon;
};

// `all`: the whole round, else the half toward the equator (east through
// south to west north of the equator, west through north to east south of it).
SkyChart make_sky_chart(const GeodeticPlace& site, std::span<const SkyTarget> targets, bool all,
                        const std::optional<HorizonProfile>& horizon);

// The azimuth as it runs across the chart: from azimuth_first to
// azimuth_first + 360. True when it is on the chart.
double chart_azimuth(const SkyChart& chart, double azimuth);
bool on_chart(const SkyChart& chart, double azimuth);

// Where the chart is drawn in a frame of pixels: the plot's edges.
struct ChartFrame {
  int width = 800;
  int height = 450;
  double left = 56.0, right = 776.0, top = 44.0, bottom = 396.0;
};

struct ChartPoint {
  double x = 0.0;
  double y = 0.0;
};
ChartPoint chart_point(const SkyChart& chart, const ChartFrame& frame, double azimuth, double elevation);

// A compass point or a grid value along an edge of the chart.
struct ChartTick {
  std::string text;
  double value;  // azimuth (on the chart's run) or elevation
};
std::vector<ChartTick> compass_ticks(const SkyChart& chart);    // every 45 degrees: N, NE, ...
std::vector<ChartTick> elevation_ticks(const SkyChart& chart);  // every 10 degrees

// Names beside their marks: boxes in any unit (pixels, cells), none
// overlapping another or a mark, inside the bounds. A name with no room is
// left out (nothing in its place) and listed under the chart instead.
struct NameBox {
  double x0, y0, x1, y1;
};
std::vector<std::optional<NameBox>> place_names(std::span<const ChartPoint> marks, std::span<const double> widths,
                                                double height, double mark_half, const NameBox& bounds);
