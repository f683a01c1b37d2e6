/*
 * Connects the field model to places, calendar dates and messages, and gives a model its tables. A
 * place and a date are turned into the site and decimal year that evaluate_field takes, and a
 * status that refuses a date can be turned into a sentence naming the model's limit.
 */
#include "geomag/field_model.h"

#include <cstdio>
#include <string>

#include "geomag/site_field.h"
#include "pointing/units.h"

namespace {

GeodeticSite site_of(const GeodeticPlace& place) {
  return {.latitude_deg = place.latitude_deg,
          .longitude_deg = place.longitude_deg,
          .height_km = place.height_m / metres_per_km};
}

}  // namespace

FieldResult field_at_place(const FieldModel& model, const GeodeticPlace& place, const CalendarDate& date) {
  return evaluate_field(model, site_of(place), decimal_year_of(date));
}

namespace {

std::string refusal(const FieldModel& model, FieldStatus status, const char* date) {
  char text[160];
  switch (status) {
    case FieldStatus::ok:
      return {};
    case FieldStatus::date_before_model:
      std::snprintf(text, sizeof text, "%s is before the model's first year %.1f", date, model_first_year(model));
      return text;
    case FieldStatus::date_after_model:
      std::snprintf(text, sizeof text, "%s is after the model's last year %.1f", date, model_last_year(model));
      return text;
  }
  return {};
}

}  // namespace

std::string field_status_message(const FieldModel& model, FieldStatus status, double decimal_year) {
  char date[64];
  std::snprintf(date, sizeof date, "date %.2f", decimal_year);
  return refusal(model, status, date);
}

// A model with no columns answers 0 here instead of reading the front of an empty span.
double model_first_year(const FieldModel& model) { return model.years.empty() ? 0.0 : model.years.front(); }
double model_last_year(const FieldModel& model) { return model.years.empty() ? 0.0 : model.years.back(); }
const char* model_name(const FieldModel& model) { return model.name.c_str(); }

void adopt_tables(FieldModel& model, std::shared_ptr<const ModelTables> tables) {
  model.years = tables->years;
  model.g = tables->g;
  model.h = tables->h;
  model.column_degree = tables->column_degree;
  // Moved last, since the lines above still read through the pointer. Holding it keeps the vectors
  // alive behind the spans, also in copies of the model.
  model.tables = std::move(tables);
}
