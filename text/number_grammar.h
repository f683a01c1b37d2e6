#pragma once

#include <optional>
#include <string_view>

// The one grammar of the numbers the options take (angles in degrees,
// lengths, years, counts): an optional sign, then digits with at most one
// decimal point and a digit on at least one side of it ("12", "-0.5", "+.5",
// "3."). No exponent, no blanks, no second sign, no "inf" or "nan".
std::optional<double> parse_signed_decimal(std::string_view text);

// A whole number in that grammar without a point ("2026", "-5"), within int.
// Read without overflow: too many digits is no number.
std::optional<int> parse_whole_number(std::string_view text);
