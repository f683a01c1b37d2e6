#pragma once

#include <optional>
#include <string>
#include <string_view>

// The plain number format: sign place (blank or '-'), then 7 significant
// digits of the exact value in fixed or exponent form. No trailing blank.
std::string plain_number_text(float value);

// A number through a picture template such as "###.##" or "###  DEGREES  ":
// the field, its % overflow forms, then the template's literal characters.
// Empty when the template has no numeric field (a run-time error).
std::optional<std::string> picture_text(std::string_view picture, float value);

// The longest number at the start of the text; 0 when none starts it.
float leading_number(std::string_view text);

// A typed line as a number: one number and nothing but blanks after it (an
// empty line gives 0). Empty when the line is invalid and must be typed again,
// which includes a number outside the single-precision range.
std::optional<float> parse_number_line(std::string_view line);

// A typed line as a text: quoted, or the rest of the line without trailing
// blanks and without commas. Empty when the line is invalid.
std::optional<std::string> parse_text_line(std::string_view line);
