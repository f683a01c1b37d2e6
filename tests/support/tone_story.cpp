/*
 * Turns the recorded list of headless tones into one text that tests can compare, and builds the
 * expected texts in the same form. tone_story walks the list by position, measures the run of
 * sweep-like tones ahead at each step and names what it finds; story and times join their parts
 * with the same single blank, so that both sides of a comparison match.
 */
#include "tests/support/tone_story.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "console/headless.h"

namespace {

constexpr double tick = 1 / 18.2;  // s
constexpr std::size_t sweep_tones = 42;

// Compared within 1e-9 s, since ticks times 1/18.2 is rounded in floating point.
bool lasts_ticks(const headless::Tone& tone, double ticks) { return std::abs(tone.seconds - ticks * tick) < 1e-9; }

bool is_sweep_tone(const headless::Tone& tone) {
  return tone.frequency >= 570 && tone.frequency <= 630 && lasts_ticks(tone, 0.2);
}

std::string tone_name(const headless::Tone& tone) {
  if (tone.frequency == 200 && lasts_ticks(tone, 1)) return "click";
  if (tone.frequency == 100 && lasts_ticks(tone, 3)) return "refusal";
  char text[64];
  std::snprintf(text, sizeof text, "%.6gHz/%.6gt", tone.frequency, tone.seconds / tick);
  return text;
}

}  // namespace

std::string tone_story() {
  const std::vector<headless::Tone>& tones = headless::tones();
  std::string told;
  auto tell = [&](const std::string& sound) { told += (told.empty() ? "" : " ") + sound; };
  for (std::size_t i = 0; i < tones.size();) {
    std::size_t run = 0;
    while (i + run < tones.size() && is_sweep_tone(tones[i + run])) ++run;
    // A longer run gives up 42 tones at a time: 50 tell one sweep and then eight separate tones,
    // 84 tell two sweeps.
    if (run >= sweep_tones) {
      tell("sweep");
      i += sweep_tones;
    } else if (run > 0) {
      for (std::size_t k = 0; k < run; ++k) tell(tone_name(tones[i + k]));
      i += run;
    } else {
      tell(tone_name(tones[i]));
      ++i;
    }
  }
  return told;
}

std::string story(std::initializer_list<std::string> parts) {
  std::string told;
  for (const std::string& part : parts)
    if (!part.empty()) told += (told.empty() ? "" : " ") + part;
  return told;
}

std::string times(int count, const std::string& part) {
  std::string told;
  for (int i = 0; i < count; ++i) told += (told.empty() ? "" : " ") + part;
  return told;
}
