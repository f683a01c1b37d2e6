// The deviation map of a date against the stored 1990 map, in one run: CPU
// time of making the picture's colours (drawing the 2026 map from the field
// model; expanding the stored planes) and of turning each into terminal
// symbols. Medians of repeated runs, milliseconds.

#include "geomag/built_in_models.h"
#include "northdev/deviation_map_block.h"
#include "northdev/map_labels.h"
#include "northdev/map_scene.h"
#include "northdev/picture_format.h"
#include "northdev/year_map.h"
#include "termpic/terminal_picture.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median_ms(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) {
    const double start = cpu_ms();
    work();
    times.push_back(cpu_ms() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  constexpr int runs = 21;
  igrf14_model();  // the model is read once per run of the program, not per map

  std::vector<std::uint8_t> stored_rgba;
  const double stored = median_ms(runs, [&] {
    Picture picture;
    read_picture(deviation_map_block(), picture);
    stored_rgba.assign(static_cast<std::size_t>(picture_width) * picture_height * 4, 0);
    picture_to_rgba(picture, stored_rgba);
  });
  std::vector<std::uint8_t> year_rgba;
  VectorScene year_scene;
  std::size_t figures = 0;
  const double drawn = median_ms(runs, [&] {
    const auto map = draw_year_map(igrf14_model(), {2026, 1, 1});
    year_rgba = year_map_rgba(*map);
    year_scene = year_map_scene(*map);
    figures = map->figures.size();
  });

  PictureSetup setup;
  setup.method = PictureMethod::symbols;
  setup.depth = ColourDepth::palette256;
  setup.controls = plain_controls();
  const VectorScene stored_scene = stored_map_scene();
  const double stored_symbols = median_ms(runs, [&] {
    render_terminal_picture(setup, {stored_rgba, picture_width, picture_height, &stored_scene});
  });
  const double year_symbols = median_ms(runs, [&] {
    render_terminal_picture(setup, {year_rgba, picture_width, picture_height, &year_scene});
  });

  std::printf("deviation map, CPU ms, median of %d runs\n", runs);
  std::printf("%-40s %8s %12s\n", "", "picture", "+ symbols");
  std::printf("%-40s %8.2f %12.2f\n", "stored 1990 map (expand the planes)", stored, stored + stored_symbols);
  std::printf("%-40s %8.2f %12.2f\n", "January 2026 map (drawn from IGRF-14)", drawn, drawn + year_symbols);
  std::printf("(%zu lines labelled on the 2026 map)\n", figures);
  return 0;
}
