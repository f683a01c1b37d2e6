#pragma once

// The field model a name chooses, as --model and the settings file's
// "model =" take it: a built-in model's key in any case, else a model file
// in the SHC or COF format, read whole.

#include <string>

#include "geomag/field_model.h"

struct ModelChoice {
  FieldModel model;
  // Empty when model is the one chosen; else why there is none ("no model
  // 'wmm2052' (No such file or directory): give ..."), without the place
  // the name came from, which the caller puts before it.
  std::string problem;
};

ModelChoice choose_model(const std::string& name);
