#pragma once

#include <string>

#include "pointing/calendar.h"
#include "shell/printer_question.h"

struct FieldModel;

// The site as typed, with its working values. All bounds are strict and
// checked by the dialog as each value is typed.
struct SiteLocation {
  std::string city;         // as typed, may be empty
  std::string state;        // as typed, may be empty
  float lat_degrees = 0;    // -1 < x < 81, taken as north
  float lat_minutes = 0;    // -1 < x < 61
  float lat_seconds = 0;    // -1 < x < 61
  float lon_degrees = 0;    // -1 < x < 181, taken as west
  float lon_minutes = 0;    // -1 < x < 61
  float lon_seconds = 0;    // -1 < x < 61
  float declination = 0;    // -25 < x < 25 degrees, + east of the map's zero line
  float latitude_deg = 0;   // decimal degrees north
  float longitude_deg = 0;  // decimal degrees west
  float latitude_rad = 0;
  float longitude_rad = 0;
  float dish_offset = 0;  // degrees; 0 when the typed latitude has no table row
};

// The band question's answer: key 1, 2 or 3; both lists the C band first.
enum class BandChoice { not_asked, c_band, ku_band, both };

// Where the site's declination came from.
enum class DeclinationSource { typed, model };

// What today's sky adds to a run. Without the setting (on false) nothing of
// it is used and every screen is the one of 1990.
struct TodayRun {
  bool on = false;
  const FieldModel* model = nullptr;  // the declinations' field model
  CalendarDate date;                  // the day of the run
  DeclinationSource declination_source = DeclinationSource::typed;
  std::string found_place;  // the state file's name of a found place; "" for a typed site
};

// Everything one run of the feature holds, emptied as a whole at its start.
struct LookAngleRun {
  SiteLocation site;
  PrinterChoice printer_choice = PrinterChoice::no_report;
  BandChoice band_choice = BandChoice::not_asked;
  TodayRun today;
};

// Every number 0, every text empty, nothing asked yet.
void reset_variables(LookAngleRun& run);
