#pragma once

// The International Geomagnetic Reference Field, 14th generation (1900 to
// 2030), built into the program from data/geomag/IGRF14.shc.

#include "geomag/field_model.h"

const FieldModel& igrf14_model();
