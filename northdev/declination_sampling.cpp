#include "northdev/declination_sampling.h"

#include <algorithm>
#include <cmath>

#include "northdev/map_layout.h"
#include "northdev/map_projection.h"
#include "northdev/picture_format.h"

namespace {

// The field is worked out on a grid of latitudes and longitudes, where a
// latitude's Legendre functions and a longitude's sines and cosines serve a
// whole row and column; the frame's nodes, every coarse_step pixels, are
// interpolated in that grid and the pixels between the nodes in the nodes.
// Across a few pixels or a degree the declination changes by far less
// than a degree, and in a straight line to well within a pixel's worth.
constexpr int coarse_step = 4;     // pixels between nodes
constexpr double grid_step = 1.0;  // degrees between the grid's latitudes and longitudes

struct GeoGrid {
  double latitude0 = 0.0, longitude0 = 0.0;  // of value (0, 0)
  int columns = 0, rows = 0;
  std::vector<double> values;  // declination, row (latitude) after row

  double at(int i, int j) const { return values[static_cast<std::size_t>(j * columns + i)]; }
  // Bilinear between the four grid points around the place.
  double interpolated(GeoPoint where) const {
    const double u = (where.longitude - longitude0) / grid_step;
    const double v = (where.latitude - latitude0) / grid_step;
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, columns - 2);
    const int j = std::clamp(static_cast<int>(std::floor(v)), 0, rows - 2);
    const double fu = u - i;
    const double fv = v - j;
    const double south = at(i, j) + fu * (at(i + 1, j) - at(i, j));
    const double north = at(i, j + 1) + fu * (at(i + 1, j + 1) - at(i, j + 1));
    return south + fv * (north - south);
  }
};

// The grid over every place of `nodes`, with a grid point beyond each edge.
GeoGrid declination_grid(const DatedCoefficients& coefficients, const std::vector<GeoPoint>& nodes) {
  double south = 90.0, north = -90.0, west = 1e9, east = -1e9;
  for (const GeoPoint& p : nodes) {
    south = std::min(south, p.latitude);
    north = std::max(north, p.latitude);
    west = std::min(west, p.longitude);
    east = std::max(east, p.longitude);
  }
  GeoGrid grid;
  grid.latitude0 = std::max(-90.0, std::floor(south / grid_step) * grid_step);
  grid.longitude0 = std::floor(west / grid_step) * grid_step;
  grid.rows = static_cast<int>(std::ceil((std::min(90.0, north) - grid.latitude0) / grid_step)) + 2;
  grid.columns = static_cast<int>(std::ceil((east - grid.longitude0) / grid_step)) + 2;
  std::vector<LongitudeTerms> longitudes;
  longitudes.reserve(static_cast<std::size_t>(grid.columns));
  for (int i = 0; i < grid.columns; ++i)
    longitudes.push_back(longitude_terms(coefficients, grid.longitude0 + i * grid_step));
  grid.values.resize(static_cast<std::size_t>(grid.columns * grid.rows));
  for (int j = 0; j < grid.rows; ++j) {
    const LatitudeTerms latitude = latitude_terms(coefficients, grid.latitude0 + j * grid_step, 0.0);
    for (int i = 0; i < grid.columns; ++i) {
      grid.values[static_cast<std::size_t>(j * grid.columns + i)] =
          declination_of(field_from_terms(coefficients, latitude, longitudes[static_cast<std::size_t>(i)]));
    }
  }
  return grid;
}

}  // namespace

SampledField sample_declination(const FieldModel& model, double decimal_year) {
  DatedCoefficients coefficients;
  if (coefficients_at(model, decimal_year, coefficients) != FieldStatus::ok) return {};
  const int columns = picture_width / coarse_step + 2;
  const int rows = (picture_height - line_top) / coarse_step + 2;
  std::vector<GeoPoint> nodes(static_cast<std::size_t>(columns * rows));
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      nodes[static_cast<std::size_t>(j * columns + i)] =
          pixel_to_geo({static_cast<double>(i * coarse_step), static_cast<double>(line_top + j * coarse_step)});
    }
  }
  const GeoGrid grid = declination_grid(coefficients, nodes);
  std::vector<double> coarse(nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) coarse[k] = grid.interpolated(nodes[k]);

  SampledField field;
  field.x0 = 0.0;
  field.y0 = line_top;
  field.step = 1.0;
  field.columns = picture_width;
  field.rows = picture_height - line_top;
  field.values.resize(static_cast<std::size_t>(field.columns * field.rows));
  // Along a band of rows between two rows of nodes the values on its top and
  // bottom edges serve every row of the band.
  std::vector<double> top(static_cast<std::size_t>(field.columns));
  std::vector<double> bottom(static_cast<std::size_t>(field.columns));
  for (int y = 0; y < field.rows; ++y) {
    const int j = y / coarse_step;
    if (y % coarse_step == 0) {
      for (int x = 0; x < field.columns; ++x) {
        const int i = x / coarse_step;
        const double fx = static_cast<double>(x % coarse_step) / coarse_step;
        const auto at = [&](int di, int dj) { return coarse[static_cast<std::size_t>((j + dj) * columns + i + di)]; };
        top[static_cast<std::size_t>(x)] = at(0, 0) + fx * (at(1, 0) - at(0, 0));
        bottom[static_cast<std::size_t>(x)] = at(0, 1) + fx * (at(1, 1) - at(0, 1));
      }
    }
    const double fy = static_cast<double>(y % coarse_step) / coarse_step;
    double* row = field.values.data() + static_cast<std::size_t>(y * field.columns);
    for (std::size_t x = 0; x < top.size(); ++x) row[x] = top[x] + fy * (bottom[x] - top[x]);
  }
  return field;
}
