#include <string>

#include <gtest/gtest.h>

#include "calculators/calculators.h"
#include "console/keys.h"
#include "tests/calculators/calculator_driver.h"
#include "tests/support/screen_expect.h"

namespace {

const std::string box_top = blanks(22) + "* * * * * * * * * * * * * * * * * * * *";
const std::string box_middle = blanks(22) + "*" + blanks(37) + "*";
const std::string title_in_box = blanks(22) + "*  CONCRETE  NEEDED  FOR  SQUARE PAD  *";
const std::string question_with_digits = blanks(11) + "DO YOU WANT THE PRINTER  ------------   1 = ON    2  = OFF";

const std::string width_prompt = blanks(15) + "ENTER THE WIDTH OF THE FOUNDATION IN INCHES ";
const std::string length_prompt = blanks(15) + "ENTER THE LENGTH OF THE FOUNDATION IN INCHES ";
const std::string depth_prompt = blanks(15) + "ENTER THE DEPTH OF THE FOUNDATION IN INCHES ";
const std::string result_rule = blanks(28) + repeated('*', 24);
const std::string result_text = blanks(11) + "THE CONCRETE NEEDED FOR YOUR FOUNDATION IS ";
const std::string pause_row = blanks(28) + "PRESS ANY KEY TO CONT. ";

const std::string report_top = blanks(10) + "* * * * * * * * * * * * * * * * * * * *";
const std::string report_middle = blanks(10) + "*" + blanks(37) + "*";

class SquarePad : public testing::Test {
 protected:
  void SetUp() override { headless::reset(); }

  // A fresh machine and console between the cases of a table.
  void restart() {
    headless::reset();
    con = Console{};
  }

  static void enter_pad(const std::string& printer, const std::string& width, const std::string& length,
                        const std::string& depth) {
    headless::push_key(printer);
    headless::type_line(width);
    headless::type_line(length);
    headless::type_line(depth);
  }

  FeatureEnd run() {
    return run_until_keys_run_out([&] { return run_square_pad(con); });
  }

  Console con;
};

void expect_help_menu(const Screen& screen) {
  EXPECT_TRUE(screen_is(screen, {{4, blanks(28) + "SQUARE   PAD   HELP   MENU"},
                                 {9, blanks(27) + "1 = NEW CONCRETE VOL. FOR SQUARE PAD"},
                                 {11, blanks(27) + "2 = MAIN MENU"},
                                 {13, blanks(27) + "3 = EXIT TO DOS"},
                                 {20, blanks(27) + "PLEASE ENTER YOUR SELECTION"}}));
  EXPECT_TRUE(row_has_attribute(screen, 4, bright, 29, 54));
  for (int row : {9, 11, 13}) {
    EXPECT_TRUE(row_has_attribute(screen, row, bright, 28, 28));
    EXPECT_TRUE(row_has_attribute(screen, row, normal, 29, 80));
  }
  EXPECT_TRUE(row_has_attribute(screen, 20, bright, 28, 54));
}

TEST_F(SquarePad, PrinterQuestion) {
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(screen_is(
      con.screen,
      {{5, box_top}, {6, box_middle}, {7, title_in_box}, {8, box_middle}, {9, box_top}, {16, question_with_digits}}));
  EXPECT_TRUE(row_has_attribute(con.screen, 7, bright, 26, 58));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, 52, 52));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, 62, 62));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, normal, 53, 61));

  headless::push_key("7");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(tone_story(), "click click sweep click");  // both runs
  EXPECT_EQ(row_text(con.screen, 16), padded(question_with_digits));
}

TEST_F(SquarePad, ResultScreen) {
  enter_pad("2", "24", "24", "4");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(screen_is(con.screen, {{4, width_prompt + "24"},
                                     {6, length_prompt + "24"},
                                     {8, depth_prompt + "4"},
                                     {11, result_rule},
                                     {14, result_text + "    1.33 CUBIC FEET"},
                                     {20, pause_row}}));
  EXPECT_TRUE(row_has_attribute(con.screen, 4, normal));
  EXPECT_TRUE(row_has_attribute(con.screen, 14, bright, 1, 73));
  EXPECT_TRUE(row_has_attribute(con.screen, 20, normal));
  // Printer question, the dimension screen and one after each dimension.
  EXPECT_EQ(tone_story(), times(5, "click"));
  EXPECT_FALSE(headless::printer_opened());
}

TEST_F(SquarePad, VolumeAndUnit) {
  struct Case {
    const char* width;
    const char* length;
    const char* depth;
    const char* shown;
  };
  const Case cases[] = {
      {"24", "24", "4", "    1.33 CUBIC FEET"},
      {"36", "36", "36", "    1.00 CUBIC YARD"},  // exactly 27 cubic feet
      {"120", "120", "4", "    1.23 CUBIC YARD"},
      {"0.01", "0.01", "0.01", "    0.00 CUBIC FEET"},
      {"36", "36", "35.99", "   26.99 CUBIC FEET"},
      {"6000", "6000", "6000", "%4629629.50 CUBIC YARD"},  // too wide for five places
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.length << " x " << c.depth);
    restart();
    enter_pad("2", c.width, c.length, c.depth);
    EXPECT_TRUE(run().waiting());
    EXPECT_EQ(row_text(con.screen, 14), padded(result_text + c.shown));
    EXPECT_EQ(tone_story(), times(5, "click"));
  }
}

TEST_F(SquarePad, SmallDimensionsAreRefusedOnTheNextRow) {
  headless::push_key("2");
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
  EXPECT_EQ(row_text(con.screen, 16).substr(0, 55), result_text + "%");
  EXPECT_EQ(row_text(con.screen, 20), padded(pause_row));
  EXPECT_NE(headless::printer_bytes().find("            WIDTH  IN INCHES  =   1E+30 \r\n"), std::string::npos);
}

TEST_F(SquarePad, PrintedReport) {
  const std::string head[] = {report_top,
                              report_middle,
                              blanks(10) + "*  CONCRETE  NEEDED  FOR  SQUARE PAD  *",
                              report_middle,
                              report_top,
                              "",
                              "",
                              blanks(12) + "DATE" + blanks(8) + "07-04-1991",
                              blanks(12) + "TIME" + blanks(8) + "10:00:00",
                              "",
                              "",
                              blanks(6) + "INFORMATION BASED ON THE FOLLOWING PAD SIZE",
                              ""};
  auto with_head = [&](std::initializer_list<std::string> rest) {
    std::string bytes;
    for (const auto& line : head) bytes += line + "\r\n";
    return bytes + report_bytes(rest);
  };

  enter_pad("1", "24", "24", "4");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(headless::printer_bytes(),
            with_head({blanks(12) + "WIDTH  IN INCHES  =   24 ", blanks(12) + "LENGTH IN INCHES  =   24 ",
                       blanks(12) + "DEPTH  IN INCHES  =   4 ", "", "",
                       blanks(7) + "THE CONCRETE NEEDED IS     1.33 CUBIC FEET", "", "", "", "", "", "", ""}));

  restart();
  enter_pad("1", "36", "36", "36");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(headless::printer_bytes(),
            with_head({blanks(12) + "WIDTH  IN INCHES  =   36 ", blanks(12) + "LENGTH IN INCHES  =   36 ",
                       blanks(12) + "DEPTH  IN INCHES  =   36 ", "", "",
                       blanks(7) + "THE CONCRETE NEEDED IS     1.00 CUBIC YARD", "", "", repeated('*', 53), "", "", "",
                       "", "", "", ""}));

  restart();
  enter_pad("1", "0.01", "120", "4");
  EXPECT_TRUE(run().waiting());
  EXPECT_NE(headless::printer_bytes().find(blanks(12) + "WIDTH  IN INCHES  =   .01 \r\n"), std::string::npos);
}

TEST_F(SquarePad, HelpMenu) {
  struct Case {
    std::string key;
    FeatureEnd end;
    const char* after_menu;  // tones after the help menu's click
  };
  const Case cases[] = {
      {"1", waiting_for_key, "click"},
      {"2", handed_over(Handover::main_menu), ""},
      {"3", handed_over(Handover::exit_screen), ""},
      {"4", waiting_for_key, "sweep click"},
      {"a", waiting_for_key, "sweep click"},
      {extended_key(scan_home), waiting_for_key, "sweep click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key code " << int((unsigned char)c.key.back()));
    restart();
    enter_pad("2", "24", "24", "4");
    headless::push_key("\r");
    headless::push_key(c.key);
    EXPECT_EQ(run(), c.end);
    EXPECT_EQ(tone_story(), story({times(6, "click"), c.after_menu}));
    if (c.key == "1") {
      EXPECT_EQ(row_text(con.screen, 7), padded(title_in_box));
    }
    if (c.key != "1" && c.end.waiting()) {
      expect_help_menu(con.screen);
    }
  }
}

}  // namespace
