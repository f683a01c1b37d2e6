// Every mistake on a command line: one line on standard error naming it,
// nothing on standard output, exit status 2.
#include <gtest/gtest.h>

#include "cli/skyvane_commands.h"
#include "tests/cli/command_run.h"

namespace {

// The words leave out the program's name, which run_in_process puts in front.
struct Mistake {
  std::vector<std::string> words;
  std::string message;  // the whole of standard error
};

// GoogleTest calls this to describe a failing case, which then appears as the command line that
// was typed.
void PrintTo(const Mistake& m, std::ostream* os) {
  for (const auto& w : m.words) *os << w << " ";
}

// All groups below run through this one fixture. They differ in the first argument of
// INSTANTIATE_TEST_SUITE_P, which becomes part of the test names and has to be unique for the
// fixture.
class SkyvaneMistake : public testing::TestWithParam<Mistake> {};

TEST_P(SkyvaneMistake, IsNamedOnOneLine) {
  const CommandOutcome run = run_in_process(run_skyvane_command_line, "skyvane5", GetParam().words);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The whole of standard error is compared, so an extra line, a missing line break or a changed
  // word fails the case. A new or reworded message needs its case changed with it.
  EXPECT_EQ(run.err, GetParam().message + "\n");
}

// A valid position, put in front so that a missing --lat or --lon cannot be the mistake reported.
// Its longitude starts with a minus and still has to be taken as the value of --lon, not as an
// option.
const std::vector<std::string> site = {"--lat", "35", "--lon", "-100"};
// For example, angles({"--height", "tall"}) gives angles --lat 35 --lon -100 --height tall. The
// words under test come last, which lets a case such as --height on its own end the line without a
// value.
std::vector<std::string> angles(std::vector<std::string> more) {
  std::vector<std::string> words = {"angles"};
  words.insert(words.end(), site.begin(), site.end());
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

// Before any command is known, a leading dash decides whether the word is called an option or a
// command. An empty word is not skipped: it counts as a command with an empty name.
INSTANTIATE_TEST_SUITE_P(Program, SkyvaneMistake,
                         testing::Values(Mistake{{"frobnicate"},
                                                 "skyvane5: unknown command 'frobnicate' (see skyvane5 --help)"},
                                         Mistake{{"--frob"}, "skyvane5: unknown option '--frob' (see skyvane5 --help)"},
                                         Mistake{{""}, "skyvane5: unknown command '' (see skyvane5 --help)"}));

// An option written with = is named without its value, so --bogus=1 is reported as --bogus. A
// shortened name has to fit one option only: --l fits both --lat and --lon, and the message lists
// them. That case carries no position, which shows that the ambiguity is reported ahead of the
// missing options. --height is the last word of its line and so finds no value to take.
INSTANTIATE_TEST_SUITE_P(
    Options, SkyvaneMistake,
    testing::Values(Mistake{angles({"--bogus"}), "skyvane5 angles: unknown option '--bogus'"},
                    Mistake{angles({"--bogus=1"}), "skyvane5 angles: unknown option '--bogus'"},
                    Mistake{angles({"-x"}), "skyvane5 angles: unknown option '-x'"},
                    Mistake{{"angles", "--l", "5"}, "skyvane5 angles: ambiguous option '--l' (--lat, --lon)"},
                    Mistake{angles({"--height"}), "skyvane5 angles: option '--height' needs a value"},
                    Mistake{angles({"--help=yes"}), "skyvane5 angles: option '--help' takes no value"},
                    Mistake{angles({"extra"}), "skyvane5 angles: unexpected argument 'extra'"}));

// Missing options are reported one at a time, --lat before --lon. A bad value is quoted as typed,
// followed by the forms or the range accepted. 2026-02-30 has the right shape and is refused
// because February has no such day. The catalogue cases keep three failures apart: a path that
// does not exist, which carries the system's own wording, a folder, and an empty name, which is
// refused as a value. The root folder serves as a folder that is there on any POSIX system.
INSTANTIATE_TEST_SUITE_P(
    Angles, SkyvaneMistake,
    testing::Values(
        Mistake{{"angles"}, "skyvane5 angles: missing option --lat"},
        Mistake{{"angles", "--lat", "35"}, "skyvane5 angles: missing option --lon"},
        Mistake{{"angles", "--lat", "95", "--lon", "0"},
                "skyvane5 angles: bad value for --lat: '95' (degrees north: 40.5, -33.9, 40.5N, 40:30:15N)"},
        Mistake{{"angles", "--lat", "35", "--lon", "200W"},
                "skyvane5 angles: bad value for --lon: '200W' (degrees east: -100.25, 100.25W, 100:15W)"},
        Mistake{angles({"--height", "tall"}),
                "skyvane5 angles: bad value for --height: 'tall' (metres, -1000 to 20000)"},
        Mistake{angles({"--date", "2026-02-30"}),
                "skyvane5 angles: bad value for --date: '2026-02-30' (YYYY-MM-DD, a day that exists)"},
        Mistake{angles({"--model", ""}),
                "skyvane5 angles: --model: no model '' (an empty name): give igrf14, wmm2025 or a model file in the "
                "SHC or COF format"},
        Mistake{angles({"--band", "x"}), "skyvane5 angles: bad value for --band: 'x' (c, ku or all)"},
        Mistake{angles({"--declination", "200"}),
                "skyvane5 angles: bad value for --declination: '200' (degrees east, -180 to 180: 14.85, 3.4W)"},
        Mistake{angles({"--format", "xml"}), "skyvane5 angles: bad value for --format: 'xml' (text, csv or json)"},
        Mistake{angles({"--catalogue", "/nonexistent/sats.txt"}),
                "skyvane5 angles: cannot read the catalogue '/nonexistent/sats.txt': No such file or directory"},
        Mistake{angles({"--catalogue", "/"}), "skyvane5 angles: cannot read the catalogue '/': a folder, not a file"},
        Mistake{angles({"--catalogue", ""}), "skyvane5 angles: bad value for --catalogue: '' (a file, - or 1990)"}));

// Does for any command what angles does for one. An empty list leaves the position alone, which is
// how the sun-outage group gets its missing --satellite.
std::vector<std::string> with_site(const char* command, std::vector<std::string> more) {
  std::vector<std::string> words = {command};
  words.insert(words.end(), site.begin(), site.end());
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

// 1899-12-31 is a real day, one before the model's first, so the message gives the years covered
// and not the date format. --band is known to angles and sun-outage but not here: each command
// accepts only its own options.
INSTANTIATE_TEST_SUITE_P(
    Declination, SkyvaneMistake,
    testing::Values(
        Mistake{{"declination", "--lon", "5"}, "skyvane5 declination: missing option --lat"},
        Mistake{with_site("declination", {"--date", "1899-12-31"}),
                "skyvane5 declination: bad value for --date: '1899-12-31' (IGRF-14 covers 1900.0 to 2030.0)"},
        Mistake{with_site("declination", {"--band", "c"}), "skyvane5 declination: unknown option '--band'"}));

// Values just past a limit, or good elsewhere. 2051 is one year beyond the last accepted, and 26
// is taken literally, not as 2026. X is no side letter, so 97X is not a longitude. The band all is
// valid for angles, but this command takes c or ku only.
INSTANTIATE_TEST_SUITE_P(
    SunOutage, SkyvaneMistake,
    testing::Values(Mistake{with_site("sun-outage", {}), "skyvane5 sun-outage: missing option --satellite"},
                    Mistake{with_site("sun-outage", {"--satellite", "97X"}),
                            "skyvane5 sun-outage: bad value for --satellite: '97X' (its longitude: 97W, -97, 19.2E)"},
                    Mistake{with_site("sun-outage", {"--satellite", "97W", "--year", "2051"}),
                            "skyvane5 sun-outage: bad value for --year: '2051' (1950 to 2050)"},
                    Mistake{with_site("sun-outage", {"--satellite", "97W", "--year", "26"}),
                            "skyvane5 sun-outage: bad value for --year: '26' (1950 to 2050)"},
                    Mistake{with_site("sun-outage", {"--satellite", "97W", "--dish-diameter", "0.1"}),
                            "skyvane5 sun-outage: bad value for --dish-diameter: '0.1' (metres, 0.3 to 30)"},
                    Mistake{with_site("sun-outage", {"--satellite", "97W", "--band", "all"}),
                            "skyvane5 sun-outage: bad value for --band: 'all' (c or ku)"}));

// Limits are held in the unit asked for, and the message shows them in that unit. The centimetre
// limits are the inch limits times 2.54: 1200 becomes 3048 and 240 becomes 609.6, so 3049 and 610
// are just outside. A diameter of 2 is above the minimum of 1.00 inch but below 2.54 centimetres.
// When several values are out of range only the first is named, as with the pad of 100000 on each
// side. The huge dish fails on its result: 1e20 squared over 16 is 6.25e38, and the diameter is
// blamed.
INSTANTIATE_TEST_SUITE_P(
    Calculators, SkyvaneMistake,
    testing::Values(Mistake{{"focal-length", "--depth", "20"}, "skyvane5 focal-length: missing option --diameter"},
                    Mistake{{"focal-length", "--diameter", "0.5", "--depth", "20"},
                            "skyvane5 focal-length: bad value for --diameter: '0.5' (inches, at least 1.00)"},
                    Mistake{{"focal-length", "--diameter", "2", "--depth", "20", "--units", "cm"},
                            "skyvane5 focal-length: bad value for --diameter: '2' (centimetres, at least 2.54)"},
                    Mistake{{"focal-length", "--diameter", "120", "--depth", "20", "--units", "m"},
                            "skyvane5 focal-length: bad value for --units: 'm' (in or cm)"},
                    Mistake{{"focal-length", "--diameter", "100000000000000000000", "--depth", "1"},
                            "skyvane5 focal-length: bad value for --diameter: '100000000000000000000' (the focal "
                            "length is too large)"},
                    Mistake{{"square-pad", "--width", "120", "--length", "120"},
                            "skyvane5 square-pad: missing option --depth"},
                    Mistake{{"square-pad", "--width", "0", "--length", "120", "--depth", "4"},
                            "skyvane5 square-pad: bad value for --width: '0' (inches, 0.010 to 1200)"},
                    Mistake{{"square-pad", "--width", "100000", "--length", "100000", "--depth", "100000"},
                            "skyvane5 square-pad: bad value for --width: '100000' (inches, 0.010 to 1200)"},
                    Mistake{{"square-pad", "--width", "1200", "--length", "1200.5", "--depth", "1"},
                            "skyvane5 square-pad: bad value for --length: '1200.5' (inches, 0.010 to 1200)"},
                    Mistake{{"square-pad", "--width", "12", "--length", "12", "--depth", "121"},
                            "skyvane5 square-pad: bad value for --depth: '121' (inches, 0.010 to 120)"},
                    Mistake{{"square-pad", "--width", "3049", "--length", "12", "--depth", "10", "--units", "cm"},
                            "skyvane5 square-pad: bad value for --width: '3049' (centimetres, 0.025 to 3048)"},
                    Mistake{{"pier-mount", "--diameter", "1e15", "--depth", "1e6"},
                            "skyvane5 pier-mount: bad value for --diameter: '1e15' (inches, 0.010 to 240)"},
                    Mistake{{"pier-mount", "--diameter", "12", "--depth", "601"},
                            "skyvane5 pier-mount: bad value for --depth: '601' (inches, 0.010 to 600)"},
                    Mistake{{"pier-mount", "--diameter", "610", "--depth", "10", "--units", "cm"},
                            "skyvane5 pier-mount: bad value for --diameter: '610' (centimetres, 0.025 to 609.6)"},
                    Mistake{{"pier-mount", "--diameter", "12", "--depth", "-4"},
                            "skyvane5 pier-mount: bad value for --depth: '-4' (inches, 0.010 to 600)"},
                    Mistake{{"pier-mount", "--diameter", "12", "--depth", "4", "--width", "3"},
                            "skyvane5 pier-mount: unknown option '--width'"}));

// One grammar for every number: a sign, digits and a point; no exponent, no
// second sign, no overflow while the digits are read.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SkyvaneMistake,
    testing::Values(
        Mistake{angles({"--height", "+-5"}), "skyvane5 angles: bad value for --height: '+-5' (metres, -1000 to 20000)"},
        Mistake{angles({"--height", "1e4"}), "skyvane5 angles: bad value for --height: '1e4' (metres, -1000 to 20000)"},
        Mistake{angles({"--height", "0x10"}),
                "skyvane5 angles: bad value for --height: '0x10' (metres, -1000 to 20000)"},
        Mistake{angles({"--height", "inf"}), "skyvane5 angles: bad value for --height: 'inf' (metres, -1000 to 20000)"},
        Mistake{angles({"--height", "."}), "skyvane5 angles: bad value for --height: '.' (metres, -1000 to 20000)"},
        Mistake{angles({"--height", " 5"}), "skyvane5 angles: bad value for --height: ' 5' (metres, -1000 to 20000)"},
        Mistake{{"angles", "--lat", "4e1", "--lon", "0"},
                "skyvane5 angles: bad value for --lat: '4e1' (degrees north: 40.5, -33.9, 40.5N, 40:30:15N)"},
        Mistake{with_site("sun-outage", {"--satellite", "97W", "--year", "2e03"}),
                "skyvane5 sun-outage: bad value for --year: '2e03' (1950 to 2050)"},
        Mistake{with_site("sun-outage", {"--satellite", "97W", "--year", "2026.0"}),
                "skyvane5 sun-outage: bad value for --year: '2026.0' (1950 to 2050)"},
        Mistake{with_site("sun-outage", {"--satellite", "97W", "--year", "99999999999"}),
                "skyvane5 sun-outage: bad value for --year: '99999999999' (1950 to 2050)"},
        Mistake{with_site("sun-outage", {"--satellite", "97W", "--dish-diameter", "1.2e0"}),
                "skyvane5 sun-outage: bad value for --dish-diameter: '1.2e0' (metres, 0.3 to 30)"},
        Mistake{{"pier-mount", "--diameter", "1E2", "--depth", "4"},
                "skyvane5 pier-mount: bad value for --diameter: '1E2' (inches, 0.010 to 240)"}));

// A value echoed in a message stays on one line, its controls escaped, and
// is cut after 60 characters.
INSTANTIATE_TEST_SUITE_P(
    Echoes, SkyvaneMistake,
    testing::Values(Mistake{angles({"--band", "\x1b]52;c;aGk=\x07"}),
                            "skyvane5 angles: bad value for --band: '\\x1b]52;c;aGk=\\x07' (c, ku or all)"},
                    Mistake{angles({"--band", "\xff\xc2\x85\x7f"}),
                            "skyvane5 angles: bad value for --band: '\\xff\\xc2\\x85\\x7f' (c, ku or all)"},
                    Mistake{
                        angles({"--band", std::string(70, 'x')}),
                        "skyvane5 angles: bad value for --band: '" + std::string(60, 'x') + "\u2026' (c, ku or all)"},
                    Mistake{angles({"--band", std::string(30, '\n')}), "skyvane5 angles: bad value for --band: '" +
                                                                           [] {
                                                                             std::string s;
                                                                             // The limit of 60 counts characters after escaping.
                                                                             // Each line break becomes the four characters \x0a,
                                                                             // so 15 of the 30 fit and the cut falls between two
                                                                             // escapes, never inside one.
                                                                             for (int i = 0; i < 15; ++i) s += "\\x0a";
                                                                             return s;
                                                                           }() +
                                                                           "\u2026' (c, ku or all)"},
                    Mistake{{"\x1b[2J"}, "skyvane5: unknown command '\\x1b[2J' (see skyvane5 --help)"},
                    Mistake{angles({"--b\x07"}), "skyvane5 angles: unknown option '--b\\x07'"}));

// The first word after catalogue is the action, and each action has its own operands and options.
// An option that belongs to the other action is reported as misplaced, not as unknown. Standard
// input can be read only once, so - cannot be both the element sets and the catalogue. The
// inclination limit leaves out 0 and includes 90. With --max-inclination 0 the option is what gets
// reported, although no file named a is provided, so options have to be judged before the file is
// read.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SkyvaneMistake,
    testing::Values(
        Mistake{{"catalogue"}, "skyvane5 catalogue: catalogue needs show or update (see skyvane5 catalogue --help)"},
        Mistake{{"catalogue", "list"}, "skyvane5 catalogue: unknown catalogue action 'list' (show or update)"},
        Mistake{{"catalogue", "update"},
                "skyvane5 catalogue: update needs a FILE of element sets (- for standard input)"},
        Mistake{{"catalogue", "update", "a", "b"}, "skyvane5 catalogue: update takes one FILE: 'b'"},
        Mistake{{"catalogue", "update", "-", "--catalogue", "-"},
                "skyvane5 catalogue: standard input cannot be both the element sets and the catalogue"},
        Mistake{{"catalogue", "update", "a", "--max-inclination", "0"},
                "skyvane5 catalogue: bad value for --max-inclination: '0' (degrees, above 0 and at most 90)"},
        Mistake{{"catalogue", "update", "a", "--band", "c"}, "skyvane5 catalogue: --band is for catalogue show"},
        Mistake{{"catalogue", "show", "--max-inclination", "3"},
                "skyvane5 catalogue: --max-inclination is for catalogue update"},
        Mistake{{"catalogue", "show", "a", "b"}, "skyvane5 catalogue: show takes one NAME at most: 'b'"},
        Mistake{{"catalogue", "show", "--band", "l"}, "skyvane5 catalogue: bad value for --band: 'l' (c, ku or all)"}));

// The opposite of the mistakes above: asking for help or the version is a success, with status 0
// and the text on standard output.
TEST(SkyvaneAnswers, HelpAndVersion) {
  CommandOutcome run = run_in_process(run_skyvane_command_line, "skyvane5", {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "skyvane5 (Skyvane) 5.0\n"
            "Copyright (C) 2026 The Skyvane developers\n"
            "License MIT: <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
  run = run_in_process(run_skyvane_command_line, "skyvane5", {"--help"});
  EXPECT_EQ(run.status, 0);
  // Starting rfind at position 0 makes it a test of the beginning: it returns 0 if the text starts
  // this way and npos otherwise. The rest of the help can change without touching this test.
  EXPECT_EQ(run.out.rfind("Usage: skyvane5 [COMMAND [OPTION]...]\n", 0), 0u);
  EXPECT_EQ(run.err, "");
  // --help wins over the rest of the command, missing options too.
  run = run_in_process(run_skyvane_command_line, "skyvane5", {"angles", "--help"});
  EXPECT_EQ(run.status, 0);
  // The command's own usage line has to come first, not the program's general one, even though
  // --lat and --lon are missing here.
  EXPECT_EQ(run.out.rfind("Usage: skyvane5 angles --lat LAT --lon LON [OPTION]...\n", 0), 0u);
  run = run_in_process(run_skyvane_command_line, "skyvane5", {"angles", "-h"});
  // The short form is checked by a shorter beginning, enough to show that it reaches the same
  // command's help.
  EXPECT_EQ(run.out.rfind("Usage: skyvane5 angles", 0), 0u);
}

}  // namespace
