#pragma once

// What a terminal says back to the two questions asked before a picture:
// the kitty graphics query (does it take kitty images?) and, after it, the
// primary device attributes (does it take sixels?). Every terminal answers
// the second, and in order, so its answer ends the listening. Pure: the bytes
// and the time they took are given.

#include <cstddef>
#include <string_view>

// The questions, in the order they are sent: a kitty query for a 1 x 1 image
// (a terminal without kitty images ignores it), then the device attributes
// request (written from the terminal's description where it has one).
inline constexpr std::string_view kitty_query = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view attributes_query = "\x1b[c";

struct TerminalAnswers {
  bool complete = false;  // the device attributes have come back: nothing more will
  bool sixel = false;     // attribute 4 among them, in time
  bool kitty = false;     // the kitty query answered OK, in time
};

// bytes: all read since the questions went out, keys typed meanwhile
// included; elapsed_ms: when the last of them had arrived. An answer later
// than limit_ms counts as no.
TerminalAnswers decode_answers(std::string_view bytes, int elapsed_ms, int limit_ms);

// The length of a complete answer of either kind at the start of `bytes`, or
// 0; and whether `bytes` holds nothing but such answers, so that an answer
// arriving late is not read as a key.
std::size_t answer_at(std::string_view bytes);
bool only_answers(std::string_view bytes);
