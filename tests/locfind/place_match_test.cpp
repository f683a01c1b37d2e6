// One matcher of place names for locfind STATE PLACE and for the full-screen
// program's found places: case, accents, punctuation and abbreviations.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "locfind/place_match.h"
#include "locfind/state_file.h"

namespace {

// Each case searches a list of a single row, so one result means found and none means not found.
// With no other row to compete, a match of the whole name and a match of whole words inside it
// look the same here; TheStateFilesPlaces shows which of them wins.
TEST(PlaceMatch, NamesAsAPersonReadsThem) {
  struct Case {
    const char* name;
    const char* typed;
    bool same;  // places_named finds the name for the typed text
  };
  // Some literals are split after a hex escape because the escape takes every hex digit that
  // follows it. Without the split, the e of "ez" or the A of "Alene" would become part of the
  // byte.
  const Case cases[] = {
      {"St. Louis", "St. Louis", true},
      {"St. Louis", "st louis", true},
      {"St. Louis", "st. louis", true},
      {"St. Louis", "Saint Louis", true},
      {"St. Louis", "SAINT   LOUIS ", true},
      {"Saint Louis", "St Louis", true},
      {"Mayaguez",
       "Mayag\xC3\xBC"
       "ez",
       true},  // typed with the accent, the file without
      {"Mayag\xC3\xBC"
       "ez",
       "mayaguez", true},  // and the other way round
      {"Espa\xC3\xB1ola", "ESPANOLA", true},
      {"Espanola", "Espa\xC3\xB1ola", true},
      {"Coeur d'Alene", "coeur dalene", true},
      {"Coeur d'Alene",
       "Coeur d\xE2\x80\x99"
       "Alene",
       true},  // the typographic apostrophe
      {"Winston-Salem", "winston salem", true},
      {"Mt. Pleasant", "mount pleasant", true},
      {"Fort Collins", "Ft Collins", true},
      {"Sainte Genevieve", "Ste. Genevieve", true},
      {"Colorado Springs", "colorado spgs", true},
      // Without a place called just that: whole words of a name, never a part of one.
      {"St. Louis", "Louis", true},
      {"Denver City", "denver", true},
      {"Stanley", "st", false},
      {"Stanley", "stan", false},
      {"St. Louis", "", false},
      {"St. Louis", "...", false},
      {"St. Louis", "st l\xFFouis", false},  // a stray byte parts the word
  };
  for (const Case& c : cases) {
    // Coordinates and sides are the same in each case, so the name alone decides the result.
    const std::vector<locfind::PlaceRow> rows = {{c.name, {1, 2, 3}, 'N', {4, 5, 6}, 'W', ""}};
    EXPECT_EQ(locfind::places_named(rows, c.typed).size(), c.same ? 1u : 0u) << c.name << " / " << c.typed;
  }
}

// Unlike places_named, a part may start and stop inside a word: "rora" is held by Aurora and
// "saint lo" by St. Louis. A lone "st" still finds Stanley, while "saint" does not, so the
// abbreviation must not turn every st into saint. A part with no letters, empty or "--", is not
// held.
TEST(PlaceMatch, APartOfANameForTheCommandLine) {
  struct Case {
    const char* name;
    const char* part;
    bool holds;
  };
  const Case cases[] = {
      {"St. Louis", "st louis", true},
      {"St. Louis", "saint lo", true},
      {"East Saint Louis", "st. louis", true},
      {"Stanley", "st", true},
      {"Stanley", "saint", false},
      {"Fort Collins", "fort col", true},
      {"Mayaguez", "MAYAG\xC3\x9C", true},
      {"Colorado Springs", "SPRINGS", true},
      {"Aurora", "", false},
      {"Aurora", "--", false},
      {"Aurora", "rora", true},
      {"Aurora", "aurorb", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(locfind::place_name_holds(c.name, c.part), c.holds) << c.name << " / " << c.part;
}

// Codes and names both lead to the number that the list shows. Points, hyphens, case and end
// blanks do not count, but a name must be complete: "Colorad" gives 0. The list's spelling
// "Deleware" and the usual "Delaware" both give 8.
TEST(PlaceMatch, StatesByCodeOrName) {
  struct Case {
    const char* typed;
    int number;  // in the state list; 0 for none
  };
  const Case cases[] = {
      {"CO", 6},
      {"co", 6},
      {"C.O.", 6},
      {"Colorado", 6},
      {"COLORADO ", 6},
      {"new york", 33},
      {"New-York", 33},
      {"NY", 33},
      {"Deleware", 8},
      {"Delaware", 8},
      {"D.C.", 9},
      {"dc", 9},
      {"District of Columbia", 9},
      {"Washington", 49},
      {"WA", 49},
      {"Puerto Rico", 40},
      {"pr", 40},
      {"Wyoming", 52},
      {"", 0},
      {"Colorad", 0},
      {"XX", 0},
      {"C", 0},
      {"..", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(locfind::find_state_number(c.typed), c.number) << c.typed;
}

TEST(PlaceMatch, TypedCodePage437LettersBecomeUnicode) {
  // Code page 437 has ü at 0x81, which is C3 BC in UTF-8, so one typed byte becomes two.
  EXPECT_EQ(locfind::utf8_from_cp437("Mayag\x81"
                                     "ez"),
            "Mayag\xC3\xBC"
            "ez");
  EXPECT_EQ(locfind::utf8_from_cp437("Espa\xA4ola"), "Espa\xC3\xB1ola");
  EXPECT_EQ(locfind::utf8_from_cp437("Stra\xE1"
                                     "e"),
            "Stra\xC3\x9F"
            "e");
  // ASCII bytes are the same in both encodings and must pass through unchanged.
  EXPECT_EQ(locfind::utf8_from_cp437("plain"), "plain");
  // A line drawing is no letter: it parts words.
  EXPECT_EQ(locfind::place_key(locfind::utf8_from_cp437("st\xC4louis")), "saint louis");
}

// Binary mode hands any carriage returns to the reader as they stand. A file that cannot be opened
// gives empty text and so no rows, which fails the cases that expect a name.
std::vector<locfind::PlaceRow> state_rows(const std::string& code) {
  std::ifstream file(std::string(LOCFIND_DATA_DIR) + "/LL-" + code, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return locfind::read_place_rows(text.str());
}

// Whole lists are compared, so an extra row or another order fails too. "denver" gives Denver City
// in TX, where no place is called just Denver.
TEST(PlaceMatch, TheStateFilesPlaces) {
  struct Case {
    const char* state;
    const char* typed;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"MO", "saint louis", {"St. Louis"}},
      {"MO", "St Louis", {"St. Louis"}},
      {"PR",
       "Mayag\xC3\xBC"
       "ez",
       {"Mayaguez"}},
      {"NM", "espa\xC3\xB1ola", {"Espanola"}},
      {"CO", "denver", {"Denver"}},
      {"TX", "denver", {"Denver City"}},
      {"HI", "st louis heights", {"St. Louis Heights"}},
      // No place called just that: the ones that hold it as words.
      {"HI", "saint louis", {"Diamond Head / Kapahulu / Saint Louis Heights", "St. Louis Heights"}},
      {"CO", "nowhere at all", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const locfind::PlaceRow& row : locfind::places_named(state_rows(c.state), c.typed)) names.push_back(row.name);
    EXPECT_EQ(names, c.found) << c.state << " " << c.typed;
  }
}

}  // namespace
