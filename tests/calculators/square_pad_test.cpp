// The square pad's own texts and places, its refusals and overflow; what it
// shares with the pier mount is checked in concrete_test.cpp.
#include <string>

#include <gtest/gtest.h>

#include "calculators/calculators.h"
#include "console/keys.h"
#include "tests/calculators/calculator_driver.h"
#include "tests/calculators/concrete_calculator.h"
#include "tests/support/screen_expect.h"

namespace {

const std::string box_top = blanks(22) + "* * * * * * * * * * * * * * * * * * * *";
const std::string box_middle = blanks(22) + "*" + blanks(37) + "*";
// After 22 blanks the first letter of the title stands in column 26 and the last in column 58, as
// the table below gives them.
const std::string title_in_box = blanks(22) + "*  CONCRETE  NEEDED  FOR  SQUARE PAD  *";
// The digits are the 41st and 51st characters of the text, which puts them in columns 52 and 62
// after the 11 blanks.
const std::string question_with_digits = blanks(11) + "DO YOU WANT THE PRINTER  ------------   1 = ON    2  = OFF";

const std::string width_prompt = blanks(15) + "ENTER THE WIDTH OF THE FOUNDATION IN INCHES ";
const std::string length_prompt = blanks(15) + "ENTER THE LENGTH OF THE FOUNDATION IN INCHES ";
const std::string depth_prompt = blanks(15) + "ENTER THE DEPTH OF THE FOUNDATION IN INCHES ";
const std::string result_rule = blanks(28) + repeated('*', 24);
// This is 54 characters long, one fewer than the pier mount's text, so the volume starts in column
// 55 and its unit ends in column 73.
const std::string result_text = blanks(11) + "THE CONCRETE NEEDED FOR YOUR FOUNDATION IS ";
const std::string pause_row = blanks(28) + "PRESS ANY KEY TO CONT. ";

const std::string report_top = blanks(10) + "* * * * * * * * * * * * * * * * * * * *";
const std::string report_middle = blanks(10) + "*" + blanks(37) + "*";

// The report for the dimensions as printed and the volume with its unit;
// a volume in cubic yards ends with a line of asterisks.
std::string pad_report(const std::string& width, const std::string& length, const std::string& depth,
                       const std::string& volume) {
  // The unit is read from the end of the volume text, so a caller cannot pass a unit that
  // disagrees with the closing lines. Any other ending is treated as cubic feet.
  const bool yards = volume.ends_with("CUBIC YARD");
  std::string bytes = report_bytes(
      {report_top, report_middle, blanks(10) + "*  CONCRETE  NEEDED  FOR  SQUARE PAD  *", report_middle, report_top, "",
       "", blanks(12) + "DATE" + blanks(8) + "07-04-1991", blanks(12) + "TIME" + blanks(8) + "10:00:00", "", "",
       blanks(6) + "INFORMATION BASED ON THE FOLLOWING PAD SIZE", "", blanks(12) + "WIDTH  IN INCHES  =  " + width,
       blanks(12) + "LENGTH IN INCHES  =  " + length, blanks(12) + "DEPTH  IN INCHES  =  " + depth, "", "",
       blanks(7) + "THE CONCRETE NEEDED IS " + volume});
  // The pieces can be joined because report_bytes() gives complete lines. The rule and its two
  // blank lines belong to yards alone; the seven blank lines after them are printed for both
  // units.
  if (yards) bytes += report_bytes({"", "", repeated('*', 53)});
  return bytes + report_bytes({"", "", "", "", "", "", ""});
}

}  // namespace

// The volume is the product of the three dimensions in inches over 1728. Yards start at exactly 27
// cubic feet: 36 x 36 x 36 gives 27 and shows 1.00 yard, while a depth of 35.99 gives 26.99 and
// stays in feet. The sides of 6000 give about 4629629.63 yards, shown as .50 because
// single-precision numbers of that size lie half a unit apart. As with the pier mount, the strings
// used must be defined above this object.
const ConcreteCalculator square_pad = {
    .name = "square_pad",
    .run = run_square_pad,
    .printer_question =
        {{5, box_top}, {6, box_middle}, {7, title_in_box}, {8, box_middle}, {9, box_top}, {16, question_with_digits}},
    .title = {26, 58},
    .digits = {52, 62},
    .dimensions = {"24", "24", "4"},
    .result_screen = {{4, width_prompt + "24"},
                      {6, length_prompt + "24"},
                      {8, depth_prompt + "4"},
                      {11, result_rule},
                      {14, result_text + "    1.33 CUBIC FEET"},
                      {20, pause_row}},
    .first_prompt_row = 4,
    .result_row = 14,
    .result_bright_last = 73,
    .result_text = result_text,
    .volumes =
        {
            {{"24", "24", "4"}, "    1.33 CUBIC FEET"},
            {{"36", "36", "36"}, "    1.00 CUBIC YARD"},  // exactly 27 cubic feet
            {{"120", "120", "4"}, "    1.23 CUBIC YARD"},
            {{"0.01", "0.01", "0.01"}, "    0.00 CUBIC FEET"},
            {{"36", "36", "35.99"}, "   26.99 CUBIC FEET"},
            {{"6000", "6000", "6000"}, "%4629629.50 CUBIC YARD"},  // too wide for five places
        },
    .reports =
        {
            {{"24", "24", "4"}, pad_report(" 24 ", " 24 ", " 4 ", "    1.33 CUBIC FEET")},
            {{"36", "36", "36"}, pad_report(" 36 ", " 36 ", " 36 ", "    1.00 CUBIC YARD")},
            {{"0.01", "120", "4"}, pad_report(" .01 ", " 120 ", " 4 ", "    0.00 CUBIC FEET")},
        },
    .pause_key = "\r",
    .help_menu = {{4, blanks(28) + "SQUARE   PAD   HELP   MENU"},
                  {9, blanks(27) + "1 = NEW CONCRETE VOL. FOR SQUARE PAD"},
                  {11, blanks(27) + "2 = MAIN MENU"},
                  {13, blanks(27) + "3 = EXIT TO DOS"},
                  {20, blanks(27) + "PLEASE ENTER YOUR SELECTION"}},
    .help_title = {29, 54},
    .help_digit_column = 28,
    .help_prompt = {28, 54},
    .help_keys =
        {
            {"1", waiting_for_key, "click"},
            {"2", handed_over(Handover::main_menu), ""},
            {"3", handed_over(Handover::exit_screen), ""},
            {"4", waiting_for_key, "sweep click"},
            {"a", waiting_for_key, "sweep click"},
            {extended_key(scan_home), waiting_for_key, "sweep click"},
        },
};

namespace {

// The headless machine is reset before each test, while the Console comes new with the fixture
// object; run() uses that Console, so its screen can be compared afterwards.
class SquarePad : public testing::Test {
 protected:
  void SetUp() override { headless::reset(); }

  FeatureEnd run() {
    return run_until_keys_run_out([&] { return run_square_pad(con); });
  }

  Console con;
};

// A refused line repeats its prompt on the very next row, while an accepted one leaves a blank row
// first. So the width takes rows 4 to 7, the length rows 9 and 10, and the depth rows 12 and 13.
// The result then reaches row 19, directly above the pause, which keeps its place on row 20.
TEST_F(SquarePad, SmallDimensionsAreRefusedOnTheNextRow) {
  headless::push_key("2");
  // The empty line is refused like a number that is too small. The accepted answers are 24, 24 and
  // 4, so the volume is 2304 / 1728 = 1.33 cubic feet.
  for (const char* line : {"0.009", "0", "-24", "24", "0.009", "24", "", "4"}) headless::type_line(line);
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(tone_story(), "click click refusal refusal refusal click refusal click refusal click");
  EXPECT_TRUE(screen_is(con.screen, {{4, width_prompt + "0.009"},
                                     {5, width_prompt + "0"},
                                     {6, width_prompt + "-24"},
                                     {7, width_prompt + "24"},
                                     {9, length_prompt + "0.009"},
                                     {10, length_prompt + "24"},
                                     {12, depth_prompt},
                                     {13, depth_prompt + "4"},
                                     {16, result_rule},
                                     {19, result_text + "    1.33 CUBIC FEET"},
                                     {20, pause_row}}));
}

// The limit depends on what has been accepted so far. A width of 1E30 leaves room for a length of
// 1E5, with a product of 1E35, but a depth of 1E5 would raise that to 1E40, beyond single
// precision, so it is refused and 1 is taken.
TEST_F(SquarePad, HugeDimensionsAreRefusedWhereSmallerOnesFit) {
  headless::push_key("1");
  // Width 1E30 fits; length 1E30 would overflow at any depth, 1E5 does not;
  // depth 1E5 would overflow, 1 does not.
  for (const char* line : {"1E30", "1E30", "1E5", "1E5", "1"}) headless::type_line(line);
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(tone_story(), "click click click refusal click refusal click");
  EXPECT_TRUE(screen_is(con.screen,
                        {{4, width_prompt + "1E30"},
                         {6, length_prompt + "1E30"},
                         {7, length_prompt + "1E5"},
                         {9, depth_prompt + "1E5"},
                         {10, depth_prompt + "1"},
                         {13, result_rule}},
                        OtherRows::unchecked));
  // The text fills 54 characters and the percent sign is the 55th; the digits of the huge volume
  // are not compared.
  EXPECT_EQ(row_text(con.screen, 16).substr(0, 55), result_text + "%");
  EXPECT_EQ(row_text(con.screen, 20), padded(pause_row));
  // The report gives the dimension in exponent form. Of the three blanks after the equals sign two
  // belong to the text and one stands for the plus sign, and the blank before the line end follows
  // the number.
  EXPECT_NE(headless::printer_bytes().find("            WIDTH  IN INCHES  =   1E+30 \r\n"), std::string::npos);
}

}  // namespace
