#pragma once

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/support/feature_end.h"
#include "tests/support/screen_expect.h"
#include "tests/support/tone_story.h"

// A site as the user types it at the location prompts.
struct TypedSite {
  std::string city;
  std::string state;
  std::array<std::string, 7> numbers;  // lat d m s, lon d m s, declination
};

// Keys for the printer and band questions, two "N" at the offers, then the
// whole site.
void type_dialog(const std::string& printer_key, const std::string& band_key, const TypedSite& site);
void type_site(const TypedSite& site);

// Runs the feature on the console, in normal colours as the main menu leaves
// it, until it hands over or the scripted keys run out.
FeatureEnd drive(Console& con);

// Two 40-column halves joined into one row.
std::string two_halves(const std::string& left, const std::string& right);
