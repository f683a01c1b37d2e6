#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "locfind/state_file.h"

namespace locfind {

// Place names compared as a person reads them: without regard to case,
// accents or punctuation, and with the common abbreviations written out, so
// that "St Louis", "st. louis" and "Saint Louis" are one name, and
// "Mayaguez" and "Mayagüez" too. Texts are UTF-8.

// The name's words, folded: lower case, accents dropped ("ü" is "u", "ß" is
// "ss"), apostrophes dropped ("O'Fallon" is "ofallon"), every other mark a
// break between words, single blanks between them.
std::string place_letters(std::string_view name);

// The same with the abbreviations of a word written out: "st" is "saint",
// "mt" "mount", "ft" "fort" and so on.
std::string place_key(std::string_view name);

// Whether a state file's name holds the typed part (locfind STATE PLACE): the
// part's letters in the name's letters (so that "st" still finds "Stanley"),
// or the part's key in the name's key ("st louis" finds "Lake Saint Louis").
// A part with no letter or digit in it holds nothing. For a search through a
// whole file, the part is folded once and the buffers are kept.
struct PlaceSearch {
  std::string letters;  // the part's
  std::string key;
  std::string name_letters, name_key;  // of the name last compared
};
PlaceSearch place_search(std::string_view part);
bool place_name_holds(PlaceSearch& search, std::string_view name);
bool place_name_holds(std::string_view name, std::string_view part);

// The places of a state called what the user typed (the full-screen
// program's found places): those whose whole key is the typed one; when none
// is, those whose key holds the typed key as whole words ("st louis" finds
// "St. Louis Heights"). In file order.
std::vector<PlaceRow> places_named(const std::vector<PlaceRow>& rows, std::string_view typed);

// The state typed by its two-letter code ("co", "C.O."), or by its name in
// any case and with or without its marks ("new york", "Delaware" as well as
// the list's "Deleware", "District of Columbia" for "D.C."): its number in
// the state list, 1..52, or 0.
int find_state_number(std::string_view typed);

// A line typed on the full-screen program (code page 437) as UTF-8, for the
// comparisons above; its accented letters become their Unicode ones.
std::string utf8_from_cp437(std::string_view typed);

}  // namespace locfind
