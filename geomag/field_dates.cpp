#include "geomag/field_model.h"

#include <cstdio>

namespace {

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

double decimal_year_of(int year, int month, int day) {
  static constexpr int days_before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int month_index = month < 1 ? 0 : month > 12 ? 11 : month - 1;
  const bool leap = leap_year(year);
  const int days_in_year = leap ? 366 : 365;
  const int day_of_year = days_before_month[month_index] + (leap && month_index >= 2 ? 1 : 0) + day;
  return year + (day_of_year - 1) / static_cast<double>(days_in_year);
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

std::string field_status_message(const FieldModel& model, FieldStatus status) {
  return refusal(model, status, "the date");
}

std::string field_status_message(const FieldModel& model, FieldStatus status, double decimal_year) {
  char date[64];
  std::snprintf(date, sizeof date, "date %.2f", decimal_year);
  return refusal(model, status, date);
}
