#include "lookangles/today_sky.h"

#include <cmath>
#include <cstdio>

#include "console/console.h"
#include "geomag/field_model.h"
#include "geomag/site_field.h"

CalendarDate today_of(Console& con) {
  // date_text is MM-DD-YYYY.
  const std::string text = date_text(con);
  CalendarDate date;
  if (std::sscanf(text.c_str(), "%2d-%2d-%4d", &date.month, &date.day, &date.year) != 3) return {1970, 1, 1};
  return date;
}

GeodeticPlace geodetic_site(const SiteLocation& site) {
  const double latitude =
      double(site.lat_degrees) + double(site.lat_minutes) / 60.0 + double(site.lat_seconds) / 3600.0;
  const double longitude_west =
      double(site.lon_degrees) + double(site.lon_minutes) / 60.0 + double(site.lon_seconds) / 3600.0;
  // A longitude typed past 180 west is that far round to the east.
  const double longitude_east = longitude_west > 180.0 ? 360.0 - longitude_west : -longitude_west;
  return {static_cast<float>(std::fmin(latitude, 90.0)), static_cast<float>(longitude_east), 0.0f};
}

std::optional<float> model_declination(const FieldModel& model, const GeodeticPlace& place, const CalendarDate& date) {
  const FieldResult field = field_at_place(model, place, date);
  if (field.status != FieldStatus::ok) return std::nullopt;
  // East positive in the model; the dialog adds its value to the true azimuth.
  // Adding zero makes a rounded -0 the 0 that is shown as "+0.0".
  return static_cast<float>(std::round(-double(field.elements.declination_deg) * 10.0) / 10.0 + 0.0);
}

std::string model_screen_name(const FieldModel& model) {
  // "The declination is NAME's at the place on 12-25-2026," stays within 79 columns.
  constexpr std::size_t longest = 13;
  const std::string_view name = model_name(model);
  std::string shown;
  for (std::size_t i = 0; i < name.size() && shown.size() < longest; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if ((c & 0xC0) == 0x80) continue;  // within a UTF-8 character: its first byte stands for it
    shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  return shown;
}

std::string dialog_declination_text(float declination) {
  char text[16];
  std::snprintf(text, sizeof text, "%+.1f", double(declination));
  return text;
}

ChildCommand map_of_day_command(std::string_view program, const CalendarDate& date) {
  return ChildCommand{.line = std::string(program) + " --date \"$1\"", .arguments = {date_text(date)}};
}
