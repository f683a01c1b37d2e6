#pragma once

// The skyline seen from a site: lines of "azimuth elevation" in degrees,
// joined by straight lines between them (and from the last round to the
// first), `#` starting a comment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HorizonPoint {
  double azimuth = 0.0;    // degrees clockwise from true north, 0 to 360
  double elevation = 0.0;  // degrees above the level horizon, -90 to 90
};

struct HorizonProfile {
  std::vector<HorizonPoint> points;  // by azimuth, each azimuth once
};

struct HorizonFault {
  int line = 0;  // 1-based
  std::string reason;
};

// The profile, or the first line that is wrong and why.
struct HorizonReading {
  std::optional<HorizonProfile> profile;
  HorizonFault fault;
};
HorizonReading read_horizon(std::string_view text);

// The skyline's elevation at an azimuth, linear between its points.
double horizon_elevation(const HorizonProfile& profile, double azimuth);
