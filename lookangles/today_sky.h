#pragma once

#include <optional>
#include <string>

#include "console/child_command.h"
#include "lookangles/site_location.h"
#include "pointing/calendar.h"
#include "pointing/site_geometry.h"

struct Console;
struct FieldModel;

// What today's sky reckons with beside the screens: the day from the
// program's calendar, the site on the WGS-84 ellipsoid, the field model's
// declination there, and the map of the day.

// Today, from the calendar the screens' dates come from.
CalendarDate today_of(Console& con);

// The site as typed (or found): degrees, minutes and seconds taken as they
// are (north, west), on the ellipsoid at height 0.
GeodeticPlace geodetic_site(const SiteLocation& site);

// The model's declination at the place and date in the dialog's own sign (+
// east of the map's zero line: what is added to a true azimuth), to the tenth
// of a degree as the dialog takes it; nothing outside the model's dates.
std::optional<float> model_declination(const FieldModel& model, const GeodeticPlace& place, const CalendarDate& date);

// The model's name as the screens and the report show it ("IGRF-14"). A
// model file names itself, at any length and in any bytes: the name is cut
// to fit the found place's line and shows only printable ASCII, "?" else.
std::string model_screen_name(const FieldModel& model);

// "-14.9", "+7.5", "+0.0": a declination as the screens show it.
std::string dialog_declination_text(float declination);

// The map viewer on the map of that day: "northdev.exe --date 2026-12-25"
// (the program's name as the caller writes it).
ChildCommand map_of_day_command(std::string_view program, const CalendarDate& date);
