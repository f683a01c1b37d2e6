#pragma once

// Running a calculator on the headless platform and reading what it left.

#include <algorithm>
#include <initializer_list>
#include <string>

#include "console/console.h"
#include "console/headless.h"
#include "console/screen.h"
#include "tests/support/feature_end.h"

inline std::string blanks(int count) { return std::string(count, ' '); }
inline std::string repeated(char c, int count) { return std::string(count, c); }

// A printed report as the printer receives it: every line ended by CR LF.
inline std::string report_bytes(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

inline int tones_at(double frequency) {
  const auto& tones = headless::tones();
  return int(std::count_if(tones.begin(), tones.end(),
                           [&](const headless::Tone& tone) { return tone.frequency == frequency; }));
}

constexpr double click_hz = 200;
constexpr double refusal_hz = 100;

// The wrong-response screen announces itself with a sweep between 570 and
// 630 Hz; no calculator sound comes near that.
inline bool wrong_response_shown() {
  const auto& tones = headless::tones();
  return std::any_of(tones.begin(), tones.end(),
                     [](const headless::Tone& tone) { return tone.frequency >= 570 && tone.frequency <= 630; });
}

inline const unsigned char bright = make_attribute(15, 1);
inline const unsigned char normal = make_attribute(7, 1);
