#pragma once

#include <string>

#include "catalogue/satellite_list.h"
#include "cli/command_io.h"
#include "cli/date_option.h"
#include "cli/options.h"
#include "pointing/site_geometry.h"
#include "text/coordinates.h"

// The options that say where and when, one row each for every command that
// takes them (--date is in cli/date_option.h). Each reader throws UsageError
// naming the option.

extern const OptionSpec lat_option;     // --lat LAT, required
extern const OptionSpec lon_option;     // --lon LON, required
extern const OptionSpec height_option;  // --height M, metres above the ellipsoid, default 0

// --band c|ku|all, any case, for angles and catalogue show; all when it is
// not given, which also lists the satellites of an unknown band.
extern const OptionSpec band_filter_option;
BandFilter band_filter_from_options(const ParsedOptions& parsed);

// --lat, --lon and --height.
GeodeticPlace site_from_options(const ParsedOptions& parsed);

// Words a help text uses for a latitude and a longitude.
constexpr const char* latitude_forms = "degrees north: 40.5, -33.9, 40.5N, 40:30:15N";
constexpr const char* longitude_forms = "degrees east: -100.25, 100.25W, 100:15W";
