#pragma once

// The declination over the map's frame, from the top of the lines down, as a
// field of one value a pixel for tracing its lines.

#include "geomag/field_model.h"
#include "northdev/isolines.h"

// Empty when the date is outside the model's span.
SampledField sample_declination(const FieldModel& model, double decimal_year);
