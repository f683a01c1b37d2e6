#pragma once

// The field at a place of the pointing arithmetic on a civil date: the one
// way the commands and the programs ask for the declination at a site.

#include "geomag/field_model.h"
#include "pointing/calendar.h"
#include "pointing/site_geometry.h"

FieldResult field_at_place(const FieldModel& model, const GeodeticPlace& place, const CalendarDate& date);
