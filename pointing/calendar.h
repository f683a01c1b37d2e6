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
