/*
 * Exercises the satellite catalogue's text format in both directions. read_catalogue turns text
 * into satellites and numbered problems, and catalogue_line writes a satellite back so that
 * reading it again gives the same entry. The tests go from accepted spellings through bad lines,
 * size limits and encodings to input that is no catalogue at all. The rest covers the notice about
 * an old catalogue, the built-in 1990 list and the shipped data file, which is held to stricter
 * rules on names than the reader is shown to enforce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "catalogue/satellite_list.h"

namespace {

// The text mixes tabs, repeated and leading blanks, a carriage return, lower-case letters and a
// last line without a newline; none of these may change what is read.
TEST(CatalogueFile, ReadsEveryForm) {
  const CatalogueReading reading = read_catalogue(
      "# a comment\n"
      "\n"
      "97.0W   C,Ku        Galaxy 19\n"
      "  -61.5 ku   i=3.1  EchoStar 16  \n"
      "19.2E\tKu,C\tAstra 1KR\r\n"
      "101w C i=1.5 SES-1\n"
      "   # an indented comment\n"
      "0 Ku Thor 0 West");
  ASSERT_TRUE(reading.problems.empty());
  ASSERT_EQ(reading.satellites.size(), 5u);
  const auto& s = reading.satellites;
  EXPECT_EQ(s[0].name, "Galaxy 19");
  // West longitudes are stored as negative degrees east, so 97.0W and -97 mean the same slot.
  EXPECT_FLOAT_EQ(s[0].longitude_east, -97.0f);
  EXPECT_EQ(band_text(s[0]), "C,Ku");
  EXPECT_FALSE(s[0].inclination);
  EXPECT_EQ(s[1].name, "EchoStar 16");
  EXPECT_FLOAT_EQ(s[1].longitude_east, -61.5f);
  EXPECT_EQ(band_text(s[1]), "Ku");
  EXPECT_FLOAT_EQ(*s[1].inclination, 3.1f);
  EXPECT_TRUE(is_inclined(s[1]));
  EXPECT_EQ(s[2].name, "Astra 1KR");
  EXPECT_FLOAT_EQ(s[2].longitude_east, 19.2f);
  // The line says "Ku,C". The bands are kept as two flags, c_band and ku_band, so the order in the
  // file is lost and the text comes out in one fixed order.
  EXPECT_EQ(band_text(s[2]), "C,Ku");
  EXPECT_TRUE(is_inclined(s[3]));  // 1.5 degrees: more than a fixed dish's beam holds
  // The name is the rest of the line after the fields, so its own digits and words are not taken
  // for a longitude or a band.
  EXPECT_EQ(s[4].name, "Thor 0 West");
  EXPECT_EQ(slot_text(s[0].longitude_east), "97.0W");
  EXPECT_EQ(slot_text(s[2].longitude_east), "19.2E");
}

// One bad line must not stop the reading or hide the next: twelve lines give nine problems, one
// comment and two satellites.
TEST(CatalogueFile, ReportsEveryBadLineByNumberAndKeepsTheGoodOnes) {
  const CatalogueReading reading = read_catalogue(
      "97.0W C Galaxy 19\n"       // 1
      "97.0X C Bad Side\n"        // 2
      "181E C Too Far\n"          // 3
      "45W\n"                     // 4
      "45W L Wrong Band\n"        // 5
      "45W Ku\n"                  // 6
      "45W Ku i=abc Bad Tilt\n"   // 7
      "45W Ku i=91 Too Tilted\n"  // 8
      "# fine\n"                  // 9
      "99W Ku galaxy 19\n"        // 10: the same name in another case
      "40:30W Ku Colon\n"         // 11
      "61.5W Ku EchoStar 16\n");  // 12
  ASSERT_EQ(reading.satellites.size(), 2u);
  EXPECT_EQ(reading.satellites[1].name, "EchoStar 16");
  std::vector<std::pair<int, std::string>> problems;
  // Turned into pairs so that a single comparison covers the number of problems, their order,
  // their lines and their wording.
  for (const CatalogueProblem& p : reading.problems) problems.emplace_back(p.line, p.message);
  // A line gives one problem, the first that is met from left to right: "45W" is told of its
  // missing band, not of its missing name too. The duplicate quotes the name as the later line
  // spells it and points to the line that is kept. An inclination of 91 is just past the allowed
  // 90.
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "bad longitude '97.0X' (97.0W, 61.5E or signed degrees east)"},
      {3, "bad longitude '181E' (97.0W, 61.5E or signed degrees east)"},
      {4, "no band after the longitude (C, Ku or C,Ku)"},
      {5, "bad band 'L' (C, Ku or C,Ku)"},
      {6, "no name after the band"},
      {7, "bad inclination 'i=abc' (i=DEG, 0 to 90)"},
      {8, "bad inclination 'i=91' (i=DEG, 0 to 90)"},
      {10, "duplicate of line 1: galaxy 19"},
      {11, "bad longitude '40:30W' (97.0W, 61.5E or signed degrees east)"},
  };
  EXPECT_EQ(problems, expected);
}

TEST(CatalogueFile, HeaderAliasesNumbersAndUnknownBands) {
  const CatalogueReading reading = read_catalogue(
      "\xEF\xBB\xBF# Source: element sets of 2026-12-20\n"  // a byte-order mark, as Windows editors save
      "# Date: 2026-12-20\n"
      "129W Ku Galaxy 27 | IA 7 | Telstar 7\n"
      "-137.25 ? n=28884 i=0.03 drift=-0.002 SOME OBJECT\n"
      "# Date: 1999-01-01 (not the header any more)\n"
      "97W C,Ku I=0.4 N=1 Galaxy 19\n");
  ASSERT_TRUE(reading.problems.empty()) << reading.problems[0].message;
  EXPECT_EQ(reading.source, "element sets of 2026-12-20");
  ASSERT_TRUE(reading.date);
  EXPECT_EQ(date_text(*reading.date), "2026-12-20");
  ASSERT_EQ(reading.satellites.size(), 3u);
  const auto& s = reading.satellites;
  EXPECT_EQ(s[0].name, "Galaxy 27");
  // The first name before a "|" is the satellite's own and the rest are aliases, with the blanks
  // around the bars trimmed off.
  EXPECT_EQ(s[0].aliases, (std::vector<std::string>{"IA 7", "Telstar 7"}));
  EXPECT_EQ(band_text(s[1]), "?");
  // The optional fields between band and name may come in either order and either case: "n= i=
  // drift=" here, "I= N=" in the last line.
  EXPECT_EQ(s[1].catalogue_number, 28884);
  EXPECT_FLOAT_EQ(*s[1].drift, -0.002f);
  EXPECT_FALSE(is_inclined(s[1]));
  EXPECT_EQ(s[2].catalogue_number, 1);
  // With the 1.5 degrees of the first test, which do count as inclined, this pins the limit to
  // somewhere between 0.4 and 1.5.
  EXPECT_FALSE(is_inclined(s[2]));  // 0.4 degrees
  // Name searches take the aliases, case, blanks and punctuation aside.
  EXPECT_TRUE(satellite_has_name(s[0], "ia-7"));
  EXPECT_TRUE(satellite_has_name(s[0], "GALAXY27"));
  // The whole name has to match; the start of one is not enough, or "Galaxy 2" would find Galaxy
  // 27.
  EXPECT_FALSE(satellite_has_name(s[0], "Galaxy 2"));
  // Nothing is left of this once blanks and punctuation are set aside, and an empty search must
  // find no satellite instead of all of them.
  EXPECT_FALSE(satellite_has_name(s[0], " - "));
  // Every line written back reads as it was.
  std::string written;
  // catalogue_line gives no newline of its own, so one is added for each satellite.
  for (const CatalogueSatellite& satellite : s) written += catalogue_line(satellite) + "\n";
  const CatalogueReading again = read_catalogue(written);
  ASSERT_EQ(again.satellites.size(), 3u) << written;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(again.satellites[i].name, s[i].name);
    EXPECT_EQ(again.satellites[i].aliases, s[i].aliases);
    EXPECT_EQ(band_text(again.satellites[i]), band_text(s[i]));
    // Wide enough for a longitude rounded to two decimals, which is at most 0.005 off.
    EXPECT_NEAR(again.satellites[i].longitude_east, s[i].longitude_east, 0.006f);
    EXPECT_EQ(again.satellites[i].catalogue_number, s[i].catalogue_number);
    EXPECT_EQ(again.satellites[i].inclination.has_value(), s[i].inclination.has_value());
  }
}

TEST(CatalogueFile, LimitsAndEncodings) {
  // 7 bytes and 4100 more make 4107, past the limit of 4096.
  const std::string long_line = "97W Ku " + std::string(4100, 'x');
  const std::string name_65 = std::string(65, 'n');
  // 64 characters of two bytes each: within the limit, which counts characters.
  std::string name_64_wide;
  // 64 characters but 128 bytes; a limit that counted bytes would refuse the name.
  for (int i = 0; i < 64; ++i) name_64_wide += "\u00c4";
  // Four ways of not being UTF-8: a byte that can't occur in it, a slash spelled in two bytes
  // where one is required, a surrogate, and a three-byte sequence missing its last byte. When
  // editing these strings, mind that a hex escape swallows every hex digit after it; the blank,
  // backslash or "r" that follows here ends it.
  const CatalogueReading reading = read_catalogue("97W Ku Fine\n"                        // 1
                                                  + long_line + "\n"                     // 2
                                                  + "98W Ku " + name_65 + "\n"           // 3
                                                  + "99W Ku " + name_64_wide + "\n"      // 4
                                                  + "100W Ku Bad \xff Byte\n"            // 5
                                                  + "101W Ku Overlong \xc0\xaf\n"        // 6
                                                  + "102W Ku Surrogate \xed\xa0\x80\n"   // 7
                                                  + "103W Ku T\xc3\xbcrksat\n"           // 8: good UTF-8
                                                  + "104W Ku Cut \xe2\x82\n"             // 9: a sequence cut short
                                                  + "105W Ku Good | \n"                  // 10
                                                  + "106W Ku Alias | " + name_65 + "\n"  // 11
                                                  + "107W Ku n=12x Bad Number\n"         // 12
                                                  + "108W Ku drift=fast Bad Drift\n");   // 13
  std::vector<std::pair<int, std::string>> problems;
  for (const CatalogueProblem& p : reading.problems) problems.emplace_back(p.line, p.message);
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "line longer than 4096 bytes"},
      {3, "name longer than 64 characters"},
      {5, "not UTF-8"},
      {6, "not UTF-8"},
      {7, "not UTF-8"},
      {9, "not UTF-8"},
      {10, "an empty name after '|'"},
      {11, "name longer than 64 characters"},
      {12, "bad catalogue number 'n=12x' (n=NUMBER, digits)"},
      {13, "bad drift 'drift=fast' (drift=DEG a day, east positive)"},
  };
  EXPECT_EQ(problems, expected);
  ASSERT_EQ(reading.satellites.size(), 3u);
  EXPECT_EQ(reading.satellites[1].name, name_64_wide);
  EXPECT_EQ(reading.satellites[2].name, "T\u00fcrksat");
}

// A line within the 4096 bytes with names packed tight ("A|B") and short
// numbers is written back within them too, and reads back the same.
TEST(CatalogueFile, ALineNearTheLimitIsWrittenWithinIt) {
  // The loop appends "|A" and the length so far, which makes every alias different: A28, A32 and
  // so on. Pieces take 4 characters, then 5 from length 100 and 6 from 1000, and with the limit at
  // 4096 the line ends at exactly 4096.
  std::string line = "5 Ku n=7 i=1 drift=-0.5 MAIN";
  while (line.size() + 5 <= catalogue_line_limit) line += "|A" + std::to_string(line.size());
  // The pieces grow with the line, so a starting text of another length could end past the limit;
  // the reader would then refuse the line and the test would no longer be about writing.
  ASSERT_LE(line.size(), catalogue_line_limit);
  const CatalogueReading read = read_catalogue(line);
  ASSERT_TRUE(read.problems.empty());
  ASSERT_EQ(read.satellites.size(), 1u);
  const std::string written = catalogue_line(read.satellites[0]);
  // There are 714 aliases, so a blank on each side of every "|" would alone add 1428 bytes. The
  // writer has to fit the line to the limit, or the reader would refuse what it wrote.
  EXPECT_LE(written.size(), catalogue_line_limit);
  const CatalogueReading again = read_catalogue(written);
  ASSERT_TRUE(again.problems.empty()) << again.problems[0].message;
  ASSERT_EQ(again.satellites.size(), 1u);
  EXPECT_EQ(again.satellites[0].name, "MAIN");
  EXPECT_EQ(again.satellites[0].aliases, read.satellites[0].aliases);
  EXPECT_FLOAT_EQ(again.satellites[0].longitude_east, 5.0f);
  EXPECT_EQ(again.satellites[0].catalogue_number, 7);
  EXPECT_FLOAT_EQ(*again.satellites[0].inclination, 1.0f);
  EXPECT_FLOAT_EQ(*again.satellites[0].drift, -0.5f);
}

TEST(CatalogueFile, BinaryOrGarbageGivesFewMessages) {
  // A NUL byte: one message, at its line.
  std::string binary = "97W Ku Fine\nELF";
  // Appended as a single character, because a NUL inside a string literal would end the text there
  // when it is converted to std::string.
  binary += '\0';
  binary += std::string(100000, '\x01') + "\n\n";
  const CatalogueReading as_binary = read_catalogue(binary);
  ASSERT_EQ(as_binary.problems.size(), 1u);
  EXPECT_EQ(as_binary.problems[0].line, 2);
  EXPECT_EQ(as_binary.problems[0].message, "a binary file (a NUL byte), not a catalogue");
  EXPECT_TRUE(as_binary.satellites.empty());
  // Text that is no catalogue: the first bad lines, then one saying the rest is not read.
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage += "this is not a catalogue\n";
  const CatalogueReading as_garbage = read_catalogue(garbage);
  ASSERT_EQ(as_garbage.problems.size(), catalogue_problem_limit + 1);
  EXPECT_EQ(as_garbage.problems.back().line, int(catalogue_problem_limit) + 1);
  EXPECT_EQ(as_garbage.problems.back().message, "more than 20 bad lines: the rest is not read");
}

// Today's date is passed in, so the result doesn't change with the day the test is run. The notice
// starts the day after two full years have gone by, not on the anniversary.
TEST(CatalogueFile, AgeNotice) {
  struct Case {
    const char* date;
    CalendarDate today;
    bool told;
  };
  const Case cases[] = {
      {"2019-09-25", {2026, 3, 1}, true}, {"2024-03-01", {2026, 3, 1}, false},  // two years to the day
      {"2024-03-01", {2026, 3, 2}, true}, {"2024-02-29", {2026, 3, 1}, false},  // 29 February: two years end on 1 March
      {"2024-02-29", {2026, 3, 2}, true}, {"2030-01-01", {2026, 3, 1}, false},  // a date ahead of today
  };
  for (const Case& c : cases) {
    const auto notice = catalogue_age_notice("/x/satellites.txt", parse_date(c.date), c.today);
    EXPECT_EQ(notice.has_value(), c.told) << c.date << " on " << date_text(c.today);
  }
  const auto notice = catalogue_age_notice("/x/satellites.txt", parse_date("2019-09-25"), {2026, 3, 1});
  ASSERT_TRUE(notice);
  EXPECT_NE(notice->find("/x/satellites.txt"), std::string::npos);
  EXPECT_NE(notice->find("2019-09-25"), std::string::npos);
  EXPECT_NE(notice->find("skyvane5 catalogue update FILE"), std::string::npos);
  // Without a date there is no age to tell, so the built-in list never brings up the notice.
  EXPECT_FALSE(catalogue_age_notice("built-in 1990", std::nullopt, {2026, 3, 1}));
}

TEST(CatalogueOf1990, BothTablesMerged) {
  const std::vector<CatalogueSatellite> all = catalogue_of_1990();
  const auto c = satellites_in_band(all, BandFilter::c_band);
  const auto ku = satellites_in_band(all, BandFilter::ku_band);
  // 22 in each table; a satellite at one slot in both is one entry.
  EXPECT_EQ(c.size(), 22u);
  EXPECT_EQ(ku.size(), 22u);
  const auto both = std::count_if(all.begin(), all.end(), [](const auto& s) { return s.c_band && s.ku_band; });
  // A satellite on both bands is counted in each table's 22 but stands once in the merged list.
  // The angles command's test expects 38 entries, which means 6 are shared: 44 - 6 = 38.
  EXPECT_EQ(all.size(), 44u - std::size_t(both));
  // Without at least one shared entry the sum above would hold even if nothing were ever merged.
  EXPECT_GT(both, 0);
  for (const auto& s : all) EXPECT_LT(s.longitude_east, 0.0f) << s.name;  // all over the Americas
}

TEST(ShippedCatalogue, ReadsCleanly) {
  // The macro has to be a string literal, since it is joined to the path by standing next to it.
  // If the file can't be opened the text stays empty, and the count below fails.
  std::ifstream file(SKYVANE_SOURCE_DATA "/satellites/satellites.txt");
  std::ostringstream text;
  text << file.rdbuf();
  const CatalogueReading reading = read_catalogue(text.str());
  for (const CatalogueProblem& p : reading.problems) ADD_FAILURE() << p.line << ": " << p.message;
  EXPECT_GT(reading.satellites.size(), 100u);
  ASSERT_TRUE(reading.date);
  EXPECT_EQ(date_text(*reading.date), "2019-09-25");
  EXPECT_NE(reading.source.find("dtv-scan-tables"), std::string::npos);
  // One entry a satellite: no name of one entry is a name or an alias of another.
  std::map<std::string, std::string> owner;
  // All names are gathered before any alias is looked at, because an alias may clash with an entry
  // further down. name_key gives the form in which names are compared.
  for (const CatalogueSatellite& s : reading.satellites) {
    EXPECT_TRUE(owner.emplace(name_key(s.name), s.name).second) << s.name;
  }
  for (const CatalogueSatellite& s : reading.satellites) {
    for (const std::string& alias : s.aliases) {
      const auto other = owner.find(name_key(alias));
      if (other != owner.end()) {
        // Aliases are compared with names only, not with each other: "Echostar 10+11" is rightly
        // an alias of two entries.
        EXPECT_EQ(other->second, s.name) << alias;
      }
    }
  }
  // The pairs that stood twice are one entry each, under the current name.
  const std::pair<const char*, const char*> merged[] = {
      {"IA 7", "Galaxy 27"},
      {"Galaxy 13/Horizons 1", "Galaxy 13"},
      {"EchoStar 9/Galaxy 23", "Galaxy 23"},
      {"Satmex 6", "Eutelsat 113 West A"},
      {"Echostar 10+11", "EchoStar 10"},
      {"Echostar 10+11", "EchoStar 11"},
  };
  for (const auto& pair : merged) {
    // Named apart: clang 14 lets no lambda take a structured binding.
    const char* earlier = pair.first;
    const char* current = pair.second;
    const auto found = std::find_if(reading.satellites.begin(), reading.satellites.end(),
                                    [&](const CatalogueSatellite& s) { return s.name == current; });
    // Ends the test if the entry is gone, since the next line dereferences the iterator.
    ASSERT_NE(found, reading.satellites.end()) << current;
    EXPECT_TRUE(satellite_has_name(*found, earlier)) << current << " has no alias " << earlier;
  }
  // Slot labels and the retired satellites are gone.
  for (const CatalogueSatellite& s : reading.satellites) {
    // A name that contains its own position, such as "97.0W", labels a place in the orbit and not
    // a satellite.
    const std::string slot = slot_text(s.longitude_east);
    EXPECT_EQ(s.name.find(slot), std::string::npos) << s.name;
    for (const char* retired :
         {"Intelsat 705", "BrasilSat B1", "BrasilSat B2", "BrasilSat B4", "Telecom 2", "Thaicom 1A"}) {
      // Aliases are searched too, and case and punctuation are set aside, so a retired satellite
      // can't stay on under another spelling.
      EXPECT_FALSE(satellite_has_name(s, retired)) << s.name;
    }
  }
}

}  // namespace
