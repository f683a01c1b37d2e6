#pragma once

// The field at a place of the pointing arithmetic on a civil date: the one
// way the commands and the programs ask for the declination at a site.

#include "geomag/field_model.h"
#include "pointing/calendar.h"
#include "pointing/site_geometry.h"

FieldResult field_at_place(const FieldModel& model, const GeodeticPlace& place, const CalendarDate& date);

// How many degrees a year the declination there changes by then, east
// positive, from the model's secular variation; zero outside its span.
double declination_change_at_place(const FieldModel& model, const GeodeticPlace& place, const CalendarDate& date);
