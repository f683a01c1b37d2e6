// The pier mount's own texts and places, its refusals and the blank lines
// after a result in cubic feet; what it shares with the square pad is checked
// in concrete_test.cpp.
#include <string>

#include <gtest/gtest.h>

#include "calculators/calculators.h"
#include "console/keys.h"
#include "tests/calculators/calculator_driver.h"
#include "tests/calculators/concrete_calculator.h"
#include "tests/support/screen_expect.h"

namespace {

const std::string box_top = blanks(23) + "* * * * * * * * * * * * * * * * * * * *";
const std::string box_middle = blanks(23) + "*" + blanks(37) + "*";
// Starting after 23 blanks, the first letter of the title stands in column 27 and the last in
// column 59, the pair given as title in the table below.
const std::string title_in_box = blanks(23) + "*  CONCRETE  NEEDED  FOR  PIER MOUNT  *";
// The digits are the 41st and 53rd characters of the text; with 14 blanks in front they stand in
// columns 55 and 67.
const std::string question_with_digits = blanks(14) + "DO YOU WANT THE PRINTER  ----------     1 = ON      2 = OFF";

const std::string diameter_prompt = blanks(23) + "ENTER THE DIAMETER ---- IN INCHES ";
const std::string depth_prompt = blanks(23) + "ENTER THE DEPTH ------- IN INCHES ";
const std::string result_rule = blanks(23) + repeated('*', 37);
// With its leading blanks and the blank at its end this is 55 characters long, so the volume
// starts in column 56. Eight places for the number and eleven for the unit with its blank end in
// column 74, the last bright one.
const std::string result_text = blanks(12) + "THE CONCRETE NEEDED FOR YOUR PIER MOUNT IS ";
const std::string pause_row = blanks(32) + "PRESS ANY KEY TO CONT. ";

const std::string report_top = blanks(10) + "* * * * * * * * * * * * * * * * * * * *";
const std::string report_middle = blanks(10) + "*" + blanks(37) + "*";

// The report for the dimensions as printed and the volume with its unit.
std::string pier_report(const std::string& diameter, const std::string& depth, const std::string& volume) {
  // The dimensions come with the blank for the sign and the blank after the number, as in " 12 ",
  // and the volume with its leading blanks. The row of asterisks is printed for either unit,
  // unlike in the square pad's report.
  return report_bytes({report_top,
                       report_middle,
                       blanks(10) + "*  CONCRETE  NEEDED  FOR  PIER MOUNT  *",
                       report_middle,
                       report_top,
                       "",
                       "",
                       blanks(10) + "DATE" + blanks(10) + "07-04-1991",
                       blanks(10) + "TIME" + blanks(10) + "10:00:00",
                       "",
                       "",
                       blanks(6) + "INFORMATION BASED ON THE FOLLOWING PIER SIZE",
                       "",
                       blanks(10) + "THE DIAMETER IN INCHES  =  " + diameter,
                       blanks(10) + "THE DEPTH    IN INCHES  =  " + depth,
                       "",
                       "",
                       blanks(7) + "THE CONCRETE NEEDED IS  " + volume,
                       "",
                       "",
                       repeated('*', 53),
                       "",
                       "",
                       "",
                       ""});
}

}  // namespace

// The volume is that of a cylinder: 12 by 48 inches gives 3.1416 x 0.25 x 4 = 3.14 cubic feet, and
// 36 by 72 gives 42.41 cubic feet, shown divided by 27 as 1.57 cubic yards. The strings used here
// must be defined above, because objects in one source file are initialised in the order of their
// definitions. Inside an unnamed namespace this object could not be named from another source
// file.
const ConcreteCalculator pier_mount = {
    .name = "pier_mount",
    .run = run_pier_mount,
    .printer_question =
        {{5, box_top}, {6, box_middle}, {7, title_in_box}, {8, box_middle}, {9, box_top}, {16, question_with_digits}},
    .title = {27, 59},
    .digits = {55, 67},
    .dimensions = {"12", "48"},
    .result_screen = {{5, diameter_prompt + "12"},
                      {6, depth_prompt + "48"},
                      {9, result_rule},
                      {12, result_text + "    3.14 CUBIC FEET"},
                      {20, pause_row}},
    .first_prompt_row = 5,
    .result_row = 12,
    .result_bright_last = 74,
    .result_text = result_text,
    .volumes =
        {
            {{"12", "48"}, "    3.14 CUBIC FEET"},
            {{"36", "72"}, "    1.57 CUBIC YARD"},
            {{"0.01", "0.01"}, "    0.00 CUBIC FEET"},
            {{"100", "1000"}, "  168.34 CUBIC YARD"},
        },
    .reports =
        {
            {{"12", "48"}, pier_report(" 12 ", " 48 ", "    3.14 CUBIC FEET")},
            {{"36", "72"}, pier_report(" 36 ", " 72 ", "    1.57 CUBIC YARD")},
            {{"0.01", "2.5"}, pier_report(" .01 ", " 2.5 ", "    0.00 CUBIC FEET")},
        },
    .pause_key = "q",
    .help_menu = {{4, blanks(27) + "PIER   MOUNT  HELP  MENU"},
                  {9, blanks(29) + "1 = NEW PIER MOUNT DESIGN"},
                  {11, blanks(29) + "2 = MAIN MENU"},
                  {13, blanks(29) + "3 = EXIT TO DOS"},
                  {20, blanks(26) + "PLEASE ENTER YOUR SELECTION"}},
    .help_title = {28, 51},
    .help_digit_column = 30,
    .help_prompt = {27, 54},
    .help_keys =
        {
            {"1", waiting_for_key, "click"},
            {"2", handed_over(Handover::main_menu), ""},
            {"3", handed_over(Handover::exit_screen), ""},
            {"9", waiting_for_key, "sweep click"},
            {"\r", waiting_for_key, "sweep click"},
        },
};

namespace {

class PierMount : public testing::Test {
 protected:
  void SetUp() override { headless::reset(); }

  FeatureEnd run() {
    return run_until_keys_run_out([&] { return run_pier_mount(con); });
  }

  Console con;
};

// Twelve refused diameters push the result to the bottom, where the blank
// lines after it scroll the screen: two of them in cubic feet, none in yards.
TEST_F(PierMount, CubicFeetAreFollowedByTwoBlankLines) {
  struct Case {
    const char* diameter;
    const char* depth;
    const char* shown;
    int result_row;
  };
  // The refused diameters take rows 5 to 16, the accepted one row 17 and the depth row 18, so the
  // result is written on row 24. The end of its own line moves it to row 23, where it stays for
  // yards; the two blank lines after cubic feet move it on to row 21.
  const Case cases[] = {
      {"12", "48", "    3.14 CUBIC FEET", 21},
      {"36", "72", "    1.57 CUBIC YARD", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    headless::reset();
    con = Console{};
    headless::push_key("2");
    // Zero is below the smallest accepted dimension, 0.01, and each refusal uses one row.
    for (int i = 0; i < 12; ++i) headless::type_line("0");
    headless::type_line(c.diameter);
    headless::type_line(c.depth);
    EXPECT_TRUE(run().waiting());
    // A refusal here is not followed by a click, since the prompt is repeated without redrawing
    // the screen. The last two clicks are for the accepted diameter and the accepted depth.
    EXPECT_EQ(tone_story(), story({"click click", times(12, "refusal"), "click click"}));
    EXPECT_EQ(row_text(con.screen, c.result_row), padded(result_text + c.shown));
    // The pause stands in normal colours whichever unit was shown.
    EXPECT_EQ(row_text(con.screen, 20).substr(32, 23), "PRESS ANY KEY TO CONT. ");
    // The pause is written at a fixed place on row 20. In the yards case the rule has scrolled
    // onto that same row, so asterisks remain on both sides of the pause; this is why its text is
    // compared as a part of the row, while the attribute is checked across all of it.
    EXPECT_TRUE(row_has_attribute(con.screen, 20, normal));
  }
}

// The smallest accepted dimension is 0.01, so 0.0099 just misses it. A diameter of 1E18 squared is
// 1E36, which still fits with a depth of 0.01 but not with 1E10. Seven lines fill rows 5 to 11,
// and the rule follows three rows below the last.
TEST_F(PierMount, SmallAndHugeDimensionsAreRefusedOnTheNextRow) {
  headless::push_key("2");
  // 1E30 would overflow at any depth; 1E18 fits; depth 1E10 would overflow.
  for (const char* line : {"0.0099", "-12", "1E30", "1E18", "0", "1E10", "0.01"}) headless::type_line(line);
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(tone_story(), "click click refusal refusal refusal click refusal refusal click");
  EXPECT_TRUE(screen_is(con.screen,
                        {{5, diameter_prompt + "0.0099"},
                         {6, diameter_prompt + "-12"},
                         {7, diameter_prompt + "1E30"},
                         {8, diameter_prompt + "1E18"},
                         {9, depth_prompt + "0"},
                         {10, depth_prompt + "1E10"},
                         {11, depth_prompt + "0.01"},
                         {14, result_rule}},
                        OtherRows::unchecked));
  // The first 55 characters are the text, and the percent sign marks a volume too wide for its
  // field. The digits behind it are left out of the comparison.
  EXPECT_EQ(row_text(con.screen, 17).substr(0, 56), result_text + "%");
  EXPECT_EQ(row_text(con.screen, 20), padded(pause_row));
}

}  // namespace
