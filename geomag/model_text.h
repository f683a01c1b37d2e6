#pragma once

// The texts a field model comes in: the SHC format (columns of coefficients
// at dates, linear between them; IGRF) and the COF format (coefficients at an
// epoch and their change a year, for five years; WMM).

#include <string>
#include <string_view>

#include "geomag/field_model.h"

// A model read from a text, or why not: `error` is empty when `model` holds a
// whole model, else "line 3: ..." (or a text without a line where none is to blame).
struct ParsedModel {
  FieldModel model;
  std::string error;
};

ParsedModel parse_shc_model(std::string_view text);
ParsedModel parse_cof_model(std::string_view text);
// Either format, told apart by its first line that holds data.
ParsedModel parse_model_text(std::string_view text);
