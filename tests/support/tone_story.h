#pragma once

#include <initializer_list>
#include <string>

// The tones a run has played, in order, as one text to compare with what the
// screens should have sounded:
//   click    200 Hz for 1 tick
//   refusal  100 Hz for 3 ticks
//   sweep    the wrong-response screen's 42 tones, 570 to 630 Hz at 0.2 tick
// and any other tone as its frequency and length in ticks ("50Hz/2t"; a
// sweep tone outside a whole sweep too), separated by single blanks. A tick
// is 1/18.2 s. Nothing played: "".
std::string tone_story();

// A story written in parts, joined by single blanks; empty parts drop out:
// story({"click", times(2, "sweep click"), "refusal"}).
std::string story(std::initializer_list<std::string> parts);
// The part count times over, "" for none.
std::string times(int count, const std::string& part);
