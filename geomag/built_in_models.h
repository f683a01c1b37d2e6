#pragma once

// The field models built into the programs, as tables made at build time
// from data/geomag/: IGRF-14 (1900 to 2030) and WMM2025 (2025 to 2030).

#include <string_view>

#include "geomag/field_model.h"

const FieldModel& igrf14_model();
const FieldModel& wmm2025_model();

// "igrf14" or "wmm2025", as given to --model; nothing for another name.
const FieldModel* built_in_model(std::string_view key);
// The keys, for help texts and messages: "igrf14|wmm2025".
inline constexpr std::string_view built_in_model_keys = "igrf14|wmm2025";
