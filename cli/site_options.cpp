/*
 * Describes the options for a place and a band, and turns their parsed values into a GeodeticPlace
 * and a BandFilter.
 */
#include "cli/site_options.h"

#include "cli/output.h"
#include "console/single.h"

// The header's extern declaration makes this visible to other files; a namespace-scope const would
// otherwise stay local to its own.
const OptionSpec lat_option{
    .name = "lat",
    .kind = ValueKind::angle,
    .value_name = "LAT",
    .required = true,
    .help = "latitude, north positive: 40.5, -33.9, 40.5N, 40:30:15N",
    .expected = latitude_forms,
};

const OptionSpec lon_option{
    .name = "lon",
    .kind = ValueKind::angle,
    .value_name = "LON",
    .required = true,
    .help = "longitude, east positive: -100.25, 100.25W, 100:15W",
    .expected = longitude_forms,
};

// read_sites tests the heights in a site file against low and high as well, so a change here moves
// both.
const OptionSpec height_option{
    .name = "height",
    .kind = ValueKind::number,
    .value_name = "M",
    .low = -1000.0,
    .high = 20000.0,
    .unit = "metres",
    .fallback = "0",
    .help = "height above the WGS-84 ellipsoid in metres",
};

namespace {

constexpr std::string_view band_words[] = {"c", "ku", "all"};
// Matched to band_words by position: the two arrays must keep the same order and length.
constexpr BandFilter band_filters[] = {BandFilter::c_band, BandFilter::ku_band, BandFilter::all};

}  // namespace

const OptionSpec band_filter_option{
    .name = "band",
    .kind = ValueKind::choice,
    .choices = band_words,
    .fallback = "all",
    .help = "only satellites with this band; all also lists those of an unknown band",
};

BandFilter band_filter_from_options(const ParsedOptions& parsed) {
  // The choice comes back as an index, so "ku" gives 1 and with it BandFilter::ku_band.
  return band_filters[choice_option(parsed, band_filter_option)];
}

// Read in order and stopped at the first fault: with both angles bad, only the latitude is
// reported.
GeodeticPlace site_from_options(const ParsedOptions& parsed) {
  const std::string& lat_text = required_text(parsed, lat_option);
  const std::optional<float> latitude = parse_latitude(lat_text);
  if (!latitude) throw UsageError(bad_value(lat_option, lat_text));
  const std::string& lon_text = required_text(parsed, lon_option);
  const std::optional<float> longitude = parse_longitude(lon_text);
  if (!longitude) throw UsageError(bad_value(lon_option, lon_text));
  const float height = to_single(number_option(parsed, height_option));
  return {.latitude_deg = *latitude, .longitude_deg = *longitude, .height_m = height};
}
