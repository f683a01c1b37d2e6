#include "cli/site_options.h"

#include "cli/output.h"
#include "console/text.h"
#include "geomag/field_model.h"

const std::string& required_option(const ParsedOptions& options, const std::string& name) {
  const auto given = options.values.find(name);
  if (given == options.values.end()) throw UsageError("missing option --" + name);
  return given->second;
}

float number_option(const ParsedOptions& options, const std::string& name, float fallback, float low, float high,
                    const std::string& expected) {
  const auto given = options.values.find(name);
  if (given == options.values.end()) return fallback;
  const std::optional<float> value = parse_decimal(given->second);
  if (!value || *value < low || *value > high) throw UsageError(bad_value(name, given->second, expected));
  return *value;
}

GeodeticPlace site_from_options(const ParsedOptions& options) {
  const std::string& lat_text = required_option(options, "lat");
  const std::optional<float> latitude = parse_latitude(lat_text);
  if (!latitude) throw UsageError(bad_value("lat", lat_text, latitude_forms));
  const std::string& lon_text = required_option(options, "lon");
  const std::optional<float> longitude = parse_longitude(lon_text);
  if (!longitude) throw UsageError(bad_value("lon", lon_text, longitude_forms));
  const float height = number_option(options, "height", 0.0f, -1000.0f, 20000.0f, "metres, -1000 to 20000");
  return {.latitude_deg = *latitude, .longitude_deg = *longitude, .height_m = height};
}

CalendarDate date_from_options(const ParsedOptions& options, const CalendarDate& today) {
  const auto given = options.values.find("date");
  if (given == options.values.end()) return today;
  const std::optional<CalendarDate> date = parse_date(given->second);
  if (!date) throw UsageError(bad_value("date", given->second, "YYYY-MM-DD, a day that exists"));
  return *date;
}

BandFilter band_filter_from_options(const ParsedOptions& options) {
  const auto given = options.values.find("band");
  if (given == options.values.end()) return BandFilter::all;
  if (lower_case(given->second) == "all") return BandFilter::all;
  if (const std::optional<Band> band = parse_band(given->second)) {
    return *band == Band::c_band ? BandFilter::c_band : BandFilter::ku_band;
  }
  throw UsageError(bad_value("band", given->second, "c, ku or all"));
}

void no_operands(const ParsedOptions& options) {
  if (!options.operands.empty()) throw UsageError("unexpected argument '" + options.operands.front() + "'");
}

std::string model_span(const FieldModel& model) {
  return std::string(model_name(model)) + " covers " + fixed(model_first_year(model), 1) + " to " +
         fixed(model_last_year(model), 1);
}
