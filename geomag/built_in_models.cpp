/*
 * Looks up a built-in model by its exact, case-sensitive key.
 */
#include "geomag/built_in_models.h"

const FieldModel* built_in_model(std::string_view key) {
  if (key == "igrf14") return &igrf14_model();
  if (key == "wmm2025") return &wmm2025_model();
  return nullptr;
}
