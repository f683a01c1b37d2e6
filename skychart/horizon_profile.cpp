/*
 * Reads a site's skyline from text and answers how high it stands at a given azimuth. read_horizon
 * cuts comments and blanks from each line, stops at the first bad one, and otherwise hands back
 * points in ascending order, each azimuth once and below 360. horizon_elevation relies on that
 * order to find the pair round an azimuth, so points built by other means must keep it.
 */
#include "skychart/horizon_profile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The whole word has to be a number: "12x" stops short of the end and is refused. from_chars also
// takes "inf" and "nan", which the isfinite test turns away.
std::optional<double> number(std::string_view word) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The words are views into text, so they last only as long as the caller's buffer.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    const std::size_t end = text.find_first_of(" \t");
    words.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end);
  }
  return words;
}

}  // namespace

HorizonReading read_horizon(std::string_view text) {
  HorizonReading reading;
  HorizonProfile profile;
  int line_number = 0;
  while (!text.empty() || line_number == 0) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) {
      if (text.empty()) break;
      continue;
    }
    const auto words = words_of(line);
    // Leaves reading.profile unset, which is how a caller tells a fault from a success.
    const auto fail = [&](std::string reason) {
      reading.fault = {line_number, std::move(reason)};
      return reading;
    };
    if (words.size() != 2) return fail("wants two numbers, azimuth and elevation in degrees");
    const auto azimuth = number(words[0]);
    const auto elevation = number(words[1]);
    if (!azimuth || !elevation) return fail("wants two numbers, azimuth and elevation in degrees");
    if (*azimuth < 0.0 || *azimuth > 360.0) return fail("azimuth outside 0 to 360");
    if (*elevation < -90.0 || *elevation > 90.0) return fail("elevation outside -90 to 90");
    // 360 and 0 are the same direction, so "360 5" after "0 3" counts as given twice.
    const double folded = *azimuth == 360.0 ? 0.0 : *azimuth;
    for (const HorizonPoint& p : profile.points) {
      if (p.azimuth == folded) return fail("azimuth given twice");
    }
    profile.points.push_back({folded, *elevation});
  }
  if (profile.points.empty()) {
    reading.fault = {std::max(1, line_number), "no azimuth and elevation in the file"};
    return reading;
  }
  std::sort(profile.points.begin(), profile.points.end(),
            [](const HorizonPoint& a, const HorizonPoint& b) { return a.azimuth < b.azimuth; });
  reading.profile = std::move(profile);
  return reading;
}

double horizon_elevation(const HorizonProfile& profile, double azimuth) {
  const auto& points = profile.points;
  if (points.empty()) return 0.0;
  if (points.size() == 1) return points.front().elevation;
  azimuth = std::fmod(azimuth, 360.0);
  if (azimuth < 0.0) azimuth += 360.0;
  // The pair either side, the last joined round to the first.
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const HorizonPoint& a = points[k];
    const HorizonPoint& b = points[k + 1];
    // Azimuths are unique, so the divisor below cannot be zero.
    if (azimuth >= a.azimuth && azimuth <= b.azimuth) {
      return a.elevation + (b.elevation - a.elevation) * (azimuth - a.azimuth) / (b.azimuth - a.azimuth);
    }
  }
  const HorizonPoint& last = points.back();
  const HorizonPoint& first = points.front();
  // With the last point at 350, elevation 10, and the first at 20, elevation 4, the span is 30;
  // azimuth 5 lies 15 past the last and gives 7.
  const double span = first.azimuth + 360.0 - last.azimuth;
  const double from_last = azimuth >= last.azimuth ? azimuth - last.azimuth : azimuth + 360.0 - last.azimuth;
  return last.elevation + (first.elevation - last.elevation) * from_last / span;
}
