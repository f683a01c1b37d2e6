#pragma once

#include <optional>
#include <string>
#include <string_view>

// Latitudes and longitudes as a person types them on a command line: signed
// decimal degrees ("-33.9", north and east positive), a hemisphere letter
// after the number ("40.5N", "100W", lower case too) or degrees, minutes and
// seconds with colons ("40:30:15N", "-74:0:21", "40:30"). A sign and a letter
// together are refused, as are minutes or seconds of 60 or more.
std::optional<float> parse_latitude(std::string_view text);   // -90..90
std::optional<float> parse_longitude(std::string_view text);  // -180..180

// A decimal number in the options' grammar (number_grammar.h: "12", "-0.5",
// no exponent), stored; nothing when it is beyond the single range.
std::optional<float> parse_decimal(std::string_view text);

// "40.5000° N", "100.2500° W": four decimals, the hemisphere letter for the sign.
std::string latitude_text(float latitude);
std::string longitude_text(float longitude);

// A declination in words: "14.85° E", "3.40° W", two decimals.
std::string declination_text(float declination_east);

// A declination as typed: signed degrees, east positive ("-3.5"), or with the
// side ("3.5W", "14.85E"); -180..180.
std::optional<float> parse_declination(std::string_view text);
