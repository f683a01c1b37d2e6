/*
 * Works out what a sky chart holds and where each thing falls, without drawing any of it.
 * make_sky_chart samples the arc, points at the targets, tests them against the skyline and picks
 * the top edge. chart_point maps the result into a frame, using chart_azimuth to unroll the circle
 * from the left edge so a chart that crosses north stays in one piece. place_names sees only marks
 * and boxes, so its unit is the caller's choice.
 */
#include "skychart/sky_chart.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double arc_step = 0.5;  // degrees of longitude between the arc's points

// Strict comparisons: boxes that merely share an edge do not overlap.
bool overlaps(const NameBox& a, const NameBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

}  // namespace

// With the left edge at 270, azimuth 10 gives a remainder of -260, a run of 100 and so 370.
double chart_azimuth(const SkyChart& chart, double azimuth) {
  double run = std::fmod(azimuth - chart.azimuth_first, 360.0);
  if (run < 0.0) run += 360.0;
  return chart.azimuth_first + run;
}

bool on_chart(const SkyChart& chart, double azimuth) {
  return chart_azimuth(chart, azimuth) <= chart.azimuth_first + chart.azimuth_span;
}

SkyChart make_sky_chart(const GeodeticPlace& site, std::span<const SkyTarget> targets, bool all,
                        const std::optional<HorizonProfile>& horizon) {
  SkyChart chart;
  const bool southern = site.latitude_deg < 0.0f;
  chart.azimuth_span = all ? 360.0 : 180.0;
  // The equator's side in the middle.
  chart.azimuth_first = (southern ? 0.0 : 180.0) - chart.azimuth_span / 2.0;
  if (chart.azimuth_first < 0.0) chart.azimuth_first += 360.0;
  chart.horizon = horizon;

  double highest = 0.0;
  for (double longitude = site.longitude_deg - 90.0; longitude <= site.longitude_deg + 90.0; longitude += arc_step) {
    // Brings the longitude back to -180 up to 180: 200 becomes -160.
    double folded = std::fmod(longitude + 180.0, 360.0);
    if (folded < 0.0) folded += 360.0;
    const DishPointing p = point_dish(site, static_cast<float>(folded - 180.0));
    if (p.elevation < 0.0f) continue;
    chart.arc.push_back({p.azimuth_true, p.elevation});
    highest = std::max(highest, static_cast<double>(p.elevation));
  }
  for (const SkyTarget& target : targets) {
    const DishPointing p = point_dish(site, target.longitude_east);
    if (p.elevation <= 0.0f) continue;
    ChartSatellite satellite{target.name, target.longitude_east, p.azimuth_true, p.elevation, false};
    // A satellite exactly on the skyline counts as blocked.
    if (horizon) satellite.blocked = p.elevation <= horizon_elevation(*horizon, p.azimuth_true);
    chart.satellites.push_back(satellite);
    highest = std::max(highest, static_cast<double>(p.elevation));
  }
  // Sorting by the run, not the raw azimuth, keeps left-to-right order past north: 350 comes
  // before 10 on a southern chart.
  std::stable_sort(chart.satellites.begin(), chart.satellites.end(),
                   [&](const ChartSatellite& a, const ChartSatellite& b) {
                     return chart_azimuth(chart, a.azimuth) < chart_azimuth(chart, b.azimuth);
                   });
  if (horizon) {
    for (const HorizonPoint& p : horizon->points) highest = std::max(highest, p.elevation);
  }
  // Room above the arc, in whole tens.
  chart.elevation_top = std::clamp(std::ceil((highest + 10.0) / 10.0) * 10.0, 30.0, 90.0);
  return chart;
}

ChartPoint chart_point(const SkyChart& chart, const ChartFrame& frame, double azimuth, double elevation) {
  const double across = (chart_azimuth(chart, azimuth) - chart.azimuth_first) / chart.azimuth_span;
  const double up = elevation / chart.elevation_top;
  return {frame.left + across * (frame.right - frame.left), frame.bottom - up * (frame.bottom - frame.top)};
}

std::vector<ChartTick> compass_ticks(const SkyChart& chart) {
  constexpr const char* names[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  std::vector<ChartTick> ticks;
  for (int k = 0; k <= 8; ++k) {
    const double run = chart.azimuth_first + 45.0 * k;
    if (run > chart.azimuth_first + chart.azimuth_span + 1e-9) break;
    if (static_cast<int>(std::lround(chart.azimuth_first)) % 45 != 0) break;
    // A run of 360 or more folds back to N; the full chart so carries the same name at both edges.
    const int index = static_cast<int>(std::lround(std::fmod(run, 360.0) / 45.0)) % 8;
    ticks.push_back({names[index], run});
  }
  return ticks;
}

std::vector<ChartTick> elevation_ticks(const SkyChart& chart) {
  std::vector<ChartTick> ticks;
  for (int degrees = 0; degrees <= chart.elevation_top + 1e-9; degrees += 10) {
    ticks.push_back({std::to_string(degrees), static_cast<double>(degrees)});
  }
  return ticks;
}

std::vector<std::optional<NameBox>> place_names(std::span<const ChartPoint> marks, std::span<const double> widths,
                                                double height, double mark_half, const NameBox& bounds) {
  std::vector<NameBox> taken;
  // All marks are taken before the first name is placed, so no name covers a later mark. Among
  // names, earlier ones have first choice.
  for (const ChartPoint& m : marks)
    taken.push_back({m.x - mark_half, m.y - mark_half, m.x + mark_half, m.y + mark_half});
  std::vector<std::optional<NameBox>> placed(marks.size());
  const double gap = mark_half + height * 0.25;
  for (std::size_t k = 0; k < marks.size() && k < widths.size(); ++k) {
    const ChartPoint m = marks[k];
    const double w = widths[k];
    // Beside the mark first, then above and below, then further up or down
    // in steps of a line.
    std::vector<NameBox> candidates;
    for (int step = 0; step <= 6; ++step) {
      const double lift = step * height;
      for (const double dy : {-lift, lift}) {
        const double y0 = m.y - height / 2.0 + dy;
        candidates.push_back({m.x + gap, y0, m.x + gap + w, y0 + height});
        candidates.push_back({m.x - gap - w, y0, m.x - gap, y0 + height});
        // At step 0 both values of dy are zero, so a second pass would only repeat the same two
        // boxes.
        if (step == 0) break;
      }
      if (step == 0) {
        candidates.push_back({m.x - w / 2.0, m.y - gap - height, m.x + w / 2.0, m.y - gap});
        candidates.push_back({m.x - w / 2.0, m.y + gap, m.x + w / 2.0, m.y + gap + height});
      }
    }
    for (const NameBox& c : candidates) {
      if (c.x0 < bounds.x0 || c.y0 < bounds.y0 || c.x1 > bounds.x1 || c.y1 > bounds.y1) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const NameBox& t) { return overlaps(t, c); })) continue;
      placed[k] = c;
      taken.push_back(c);
      break;
    }
  }
  return placed;
}
