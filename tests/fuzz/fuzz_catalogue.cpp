// Catalogue files and element sets as anyone may hand them to the command
// line: whatever the bytes, the readers end, every satellite they keep has a
// name within the limits that reads back from its written line, and every
// element set they keep gives a finite place on the orbit.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "catalogue/element_sets.h"
#include "catalogue/satellite_list.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const CatalogueReading catalogue = read_catalogue(text);
  fuzz_check(catalogue.problems.size() <= catalogue_problem_limit + 1, "bad lines stop at the limit");
  for (const CatalogueSatellite& satellite : catalogue.satellites) {
    fuzz_check(is_utf8(satellite.name) && !satellite.name.empty(), "a kept name is UTF-8 and not empty");
    fuzz_check(utf8_length(satellite.name) <= catalogue_name_limit, "a kept name is within the limit");
    fuzz_check(satellite.longitude_east >= -180.0f && satellite.longitude_east <= 180.0f, "a longitude in range");
    const CatalogueReading again = read_catalogue(catalogue_line(satellite));
    fuzz_check(again.problems.empty() && again.satellites.size() == 1, "a written line reads back");
    fuzz_check(again.satellites[0].name == satellite.name && again.satellites[0].aliases == satellite.aliases,
               "a written line keeps its names");
  }

  const ElementReading elements = read_element_sets(text);
  for (const ElementSet& set : elements.sets) {
    fuzz_check(set.catalogue_number > 0 && set.eccentricity >= 0.0 && set.eccentricity < 1.0,
               "a kept element set is in range");
    const GeostationaryPlace place = geostationary_place(set);
    fuzz_check(std::isfinite(place.longitude_east) && std::fabs(place.longitude_east) <= 180.0,
               "a longitude on the earth");
    fuzz_check(std::isfinite(place.drift_deg_per_day), "a finite drift");
  }
  return 0;
}
