#pragma once

#include <optional>
#include <string>
#include <string_view>

// The proleptic Gregorian calendar: civil dates, their day counts from
// 1970-01-01, decimal years and the text form YYYY-MM-DD.

struct CalendarDate {
  int year = 0;
  int month = 1;  // 1..12
  int day = 1;    // 1..days_in_month
};

bool is_leap_year(int year);
int days_in_month(int year, int month);  // month 1..12
int days_in_year(int year);

// "YYYY-MM-DD", a day that exists (1..9999).
std::optional<CalendarDate> parse_date(std::string_view text);
std::string date_text(const CalendarDate& date);  // "2026-03-07"

// Whole days since 1970-01-01 (negative before), and back.
long days_from_civil(const CalendarDate& date);
CalendarDate civil_from_days(long days);

// The year plus the share of it gone by at the start of the day:
// 2026-01-01 -> 2026.0, 2026-07-02 -> 2026.4986, 2024-07-02 -> 2024.5.
double decimal_year_of(int year, int month, int day);
double decimal_year_of(const CalendarDate& date);

// Moments to the minute, counted from 1970-01-01 00:00 (negative before).
constexpr int minutes_per_day = 1440;
long minute_of(const CalendarDate& date, int minute_of_day);
CalendarDate date_of_minute(long minute);
int minute_of_day(long minute);  // 0..1439

// "2026-09-14 23:55", for a person.
std::string date_time_text(long minute);
// ISO 8601: "2026-09-14T23:55Z" for UTC, "2026-09-15T11:55+12:00" for a
// moment whose local clock is offset_minutes ahead of UTC (the text shows
// the local clock).
std::string iso_time_text(long utc_minute);
std::string iso_time_text(long utc_minute, int offset_minutes);
// "+12:00", "-03:30", "+00:00".
std::string utc_offset_text(int offset_minutes);
