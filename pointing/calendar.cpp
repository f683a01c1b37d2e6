/*
 * Converts civil dates to running day and minute counts and back, and reads and writes their text.
 * Day counts are the hub: minute_of builds on days_from_civil, while date_of_minute and the time
 * texts split a minute with floor_days and hand the day to civil_from_days. Only parse_date
 * rejects a day that doesn't exist; callers of days_in_month must keep the month in range, since
 * it indexes a table.
 */
#include "pointing/calendar.h"

#include <charconv>
#include <cstdio>

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : lengths[month - 1];
}

int days_in_year(int year) { return is_leap_year(year) ? 366 : 365; }

std::optional<CalendarDate> parse_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto field = [&](std::size_t at, std::size_t length) -> int {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
      // The -1 for a non-digit fails the below-one tests that follow, so no separate error flag is
      // needed.
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const CalendarDate date{field(0, 4), field(5, 2), field(8, 2)};
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
  if (date.day > days_in_month(date.year, date.month)) return std::nullopt;
  return date;
}

namespace {

// As printf's "%0*d" writes it: the sign counts in the width.
void put_padded(std::string& out, int value, int width) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  const bool negative = value < 0;
  const std::size_t count = static_cast<std::size_t>(end - digits) - (negative ? 1 : 0);
  if (negative) out += '-';
  // With width 4, -5 becomes "-005": the sign takes one place and two zeros fill the rest. Longer
  // values are written whole.
  if (count < static_cast<std::size_t>(width) - (negative ? 1 : 0)) {
    out.append(static_cast<std::size_t>(width) - (negative ? 1 : 0) - count, '0');
  }
  out.append(digits + (negative ? 1 : 0), end);
}

}  // namespace

// Without printf: the command line's answers write a date or two and nothing else of it.
std::string date_text(const CalendarDate& date) {
  std::string text;
  text.reserve(15);
  put_padded(text, date.year, 4);
  text += '-';
  put_padded(text, date.month, 2);
  text += '-';
  put_padded(text, date.day, 2);
  return text;
}

// Counted in eras of 400 years.
long days_from_civil(const CalendarDate& date) {
  // Years run from March, so a leap day falls last and month lengths follow one formula.
  // 1970-01-01 has y = 1969, era 4, year_of_era 369 and day_of_year 306; the sum is 719468, which
  // the final subtraction brings to 0.
  const long y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long year_of_era = y - era * 400;
  const long day_of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

CalendarDate civil_from_days(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long day_of_era = days - era * 146097;
  // Leap days are taken out before dividing by 365. On an era's last day, 146096, this gives
  // 145999 / 365 = 399; without the last term it would reach 400, a year too far.
  const long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long mp = (5 * day_of_year + 2) / 153;
  const int day = int(day_of_year - (153 * mp + 2) / 5 + 1);
  const int month = int(mp < 10 ? mp + 3 : mp - 9);
  return {int(year_of_era + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

double decimal_year_of(int year, int month, int day) {
  static constexpr int days_before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // An out-of-range month is clamped to keep the table index valid; the day is not clamped.
  const int month_index = month < 1 ? 0 : month > 12 ? 11 : month - 1;
  const bool leap = is_leap_year(year);
  const int day_of_year = days_before_month[month_index] + (leap && month_index >= 2 ? 1 : 0) + day;
  return year + (day_of_year - 1) / static_cast<double>(days_in_year(year));
}

double decimal_year_of(const CalendarDate& date) { return decimal_year_of(date.year, date.month, date.day); }

long minute_of(const CalendarDate& date, int minute_of_day) {
  return days_from_civil(date) * minutes_per_day + minute_of_day;
}

namespace {

// Rounds down where plain division would round towards zero: minute -1 gives day -1, leaving
// minute 1439 of 1969-12-31.
long floor_days(long minute) { return (minute >= 0 ? minute : minute - (minutes_per_day - 1)) / minutes_per_day; }

}  // namespace

CalendarDate date_of_minute(long minute) { return civil_from_days(floor_days(minute)); }

int minute_of_day(long minute) { return int(minute - floor_days(minute) * minutes_per_day); }

std::string date_time_text(long minute) {
  const int of_day = minute_of_day(minute);
  char text[16];
  std::snprintf(text, sizeof text, " %02d:%02d", of_day / 60, of_day % 60);
  return date_text(date_of_minute(minute)) + text;
}

std::string utc_offset_text(int offset_minutes) {
  // The sign comes from the whole offset, so -30 gives "-00:30" although its hour part is zero.
  const int size = offset_minutes < 0 ? -offset_minutes : offset_minutes;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", offset_minutes < 0 ? '-' : '+', size / 60 % 100, size % 60);
  return text;
}

std::string iso_time_text(long utc_minute) {
  std::string text = date_time_text(utc_minute) + "Z";
  // Index 10 is the space after the date as long as the year takes four characters.
  text[10] = 'T';
  return text;
}

std::string iso_time_text(long utc_minute, int offset_minutes) {
  std::string text = date_time_text(utc_minute + offset_minutes) + utc_offset_text(offset_minutes);
  text[10] = 'T';
  return text;
}
