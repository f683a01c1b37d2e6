/*
 * Runs the locfind command line with lists of words and compares its exit status, standard output
 * and standard error with exact text. Expected values come from two sources: the raw state files,
 * read back for the runs that print a state whole, and literals worked out from rows of those
 * files for place searches. The tests therefore depend on the shipped data as well as on the code,
 * and an edited row or an added place can change what they expect. One test points the command at
 * another data folder to reach the failure path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/locfind_command.h"
#include "tests/cli/command_run.h"

namespace {

// The words leave out the program name, which goes to the runner as an argument of its own.
CommandOutcome locfind(std::vector<std::string> words) {
  return run_in_process(run_locfind_command_line, "locfind", std::move(words));
}

// Opened in binary so that the comparison is byte for byte, with no line ending translated. A file
// that cannot be opened gives an empty string here, not an error.
std::string state_file(const std::string& name) {
  std::ifstream file(std::string(SKYVANE_SOURCE_DATA) + "/locfind/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(LocfindCommand, StateAloneIsItsFileAsItIs) {
  for (const char* state : {"CO", "co", "Colorado", "COLORADO"}) {
    const CommandOutcome run = locfind({state});
    EXPECT_EQ(run.status, 0) << state;
    EXPECT_EQ(run.out, state_file("LL-CO")) << state;
    EXPECT_EQ(run.err, "");
  }
  // The list's spellings and the usual ones.
  EXPECT_EQ(locfind({"Delaware"}).out, state_file("LL-DE"));
  EXPECT_EQ(locfind({"Deleware"}).out, state_file("LL-DE"));
  EXPECT_EQ(locfind({"D.C."}).out, state_file("LL-DC"));
  EXPECT_EQ(locfind({"new york"}).out, state_file("LL-NY"));
}

TEST(LocfindCommand, PlacesMatchingAPartOfTheirName) {
  // The state file's row: "Denver  39 44 21 N  104 59 05 W  Denver".
  CommandOutcome run = locfind({"CO", "DENVER", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The decimal columns are the row's degrees, minutes and seconds: 39 + 44/60 + 21/3600 =
  // 39.7392, and 104 59 05 W becomes -104.9847, since west is negative.
  EXPECT_EQ(run.out, "name,latitude,longitude,county\nDenver,39.7392,-104.9847,Denver\n");
  run = locfind({"co", "springs", "--format=json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json places = nlohmann::json::parse(run.out);
  // An assertion, so that an empty or short list ends the test here instead of passing the loop
  // below without a check.
  ASSERT_GE(places.size(), 3u);  // Colorado Springs, Glenwood Springs, Steamboat Springs...
  for (const auto& place : places) {
    EXPECT_NE(place["name"].get<std::string>().find("Springs"), std::string::npos) << place.dump();
    // Loose bounds taken from Colorado's southern and eastern borders, near 37 N and 102 W. They
    // catch swapped coordinates or a longitude that lost its minus sign.
    EXPECT_GT(place["latitude"].get<double>(), 36.9);
    EXPECT_LT(place["longitude"].get<double>(), -102.0);
    EXPECT_TRUE(place["county"].is_string());
  }
  // Without --format the output is the aligned text table, which shows the coordinates both as the
  // file writes them and in decimal degrees.
  run = locfind({"CO", "denver"});
  EXPECT_EQ(run.out,
            "PLACE   LATITUDE    LONGITUDE        LAT        LON  COUNTY\n"
            "Denver  39 44 21 N  104 59 05 W  39.7392  -104.9847  Denver\n");
}

// The one matcher of place names: case, accents, punctuation, abbreviations.
TEST(LocfindCommand, PlacesAsAPersonWritesThem) {
  // Missouri's rows "Lake Saint Louis ... Saint Charles" and "St. Louis  38 37 38 N
  // 90 11 52 W  City of Saint Louis".
  const std::string st_louis =
      "name,latitude,longitude,county\nLake Saint Louis,38.7975,-90.7856,Saint Charles\n"
      "St. Louis,38.6272,-90.1978,City of Saint Louis\n";
  // Every spelling must give the same two rows in the same order. "Lake Saint Louis" belongs there
  // because the typed words may match any part of a name.
  for (const char* typed : {"St. Louis", "st louis", "st. louis", "Saint Louis", "SAINT-LOUIS"}) {
    const CommandOutcome run = locfind({"Missouri", typed, "--format", "csv"});
    EXPECT_EQ(run.out, st_louis) << typed;
  }
  // The name is split into two literals because a hex escape takes every hex digit that follows:
  // "\xBCez" would read the e as part of the escape.
  const CommandOutcome accented = locfind({"pr",
                                           "Mayag\xC3\xBC"
                                           "ez",
                                           "--format", "csv"});
  EXPECT_EQ(accented.out, "name,latitude,longitude,county\nMayaguez,18.2011,-67.1397,Mayaguez\n") << accented.err;
  // The CSV heading with its newline is 31 bytes long, so position 31 means that Espanola is the
  // first row.
  EXPECT_EQ(locfind({"N.M.", "Espa\xC3\xB1ola", "--format", "csv"}).out.find("Espanola,"), 31u);
  // Illinois: "East Saint Louis" holds it.
  EXPECT_NE(locfind({"IL", "st louis"}).out.find("East Saint Louis"), std::string::npos);
}

TEST(LocfindCommand, EveryPlaceOfAStateAsJson) {
  // The heading of LL-CO says 227 places.
  const CommandOutcome run = locfind({"CO", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out).size(), 227u);
}

// Status 2 marks a command line that cannot be accepted, status 1 a well-formed search that finds
// nothing. Either way the message goes to standard error and standard output stays empty, so a
// pipe receives no partial result.
TEST(LocfindCommand, Mistakes) {
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"XX"}, 2, "locfind: unknown state 'XX' (a two-letter code such as CO, or a name)"},
      {{"--format", "json"}, 2, "locfind: missing STATE (a two-letter code such as CO, or a name)"},
      {{"CO", "denver", "extra"}, 2, "locfind: unexpected argument 'extra'"},
      {{"CO", "--pager"}, 2, "locfind: unknown option '--pager'"},
      {{"CO", "--format", "xml"}, 2, "locfind: bad value for --format: 'xml' (text, csv or json)"},
      {{"CO", "--format"}, 2, "locfind: option '--format' needs a value"},
      {{"CO", "zzz"}, 1, "locfind: no place in Colorado matches 'zzz'"},
      // A value echoed in a message is one line, its controls escaped.
      {{"CO", "--format", "%\nv"}, 2, "locfind: bad value for --format: '%\\x0av' (text, csv or json)"},
      {{"\x1b]0;owned\x07"},
       2,
       "locfind: unknown state '\\x1b]0;owned\\x07' (a two-letter code such as CO, or a name)"},
      {{"CO", "\x1b[2J\xc2\x9b"}, 1, "locfind: no place in Colorado matches '\\x1b[2J\\xc2\\x9b'"},
  };
  for (const Case& c : cases) {
    const CommandOutcome run = locfind(c.words);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_EQ(run.err, c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(LocfindCommand, MissingStateFile) {
  CommandSetting setting;
  // The state itself is valid, so the run gets as far as opening the file. The message has to show
  // the full path, built from this folder, and the system's reason.
  setting.data_folder = "/nonexistent";
  const CommandOutcome run = run_in_process(run_locfind_command_line, "locfind", {"CO"}, setting);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "locfind: cannot read the state file '/nonexistent/locfind/LL-CO': No such file or directory\n");
}

TEST(LocfindCommand, HelpAndVersion) {
  EXPECT_EQ(locfind({"--version"}).out,
            "locfind (Skyvane) 5.0\n"
            "Copyright (C) 2026 The Skyvane developers\n"
            "License MIT: <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
  const CommandOutcome help = locfind({"--help"});
  EXPECT_EQ(help.status, 0);
  // Searching backwards from position 0 can match just at the start, which makes this a prefix
  // test. The option list below the usage line can change without touching it.
  EXPECT_EQ(help.out.rfind("Usage: locfind [STATE [PLACE]] [OPTION]...\n", 0), 0u);
}

}  // namespace
