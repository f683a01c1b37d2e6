/*
 * Drives the dish focal length calculator from outside: a test queues keys and typed lines, runs
 * the feature until it hands over or wants a key that is not there, then compares screen, tones
 * and printer output with texts written out here. Input has to be queued before run(), since
 * nothing is added while the feature runs. The queue, the tones and the printer bytes belong to
 * the headless machine and the screen to the Console, so a second case in one test needs both
 * renewed. The expected figures follow focal length = diameter squared / (16 x depth).
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculators/calculators.h"
#include "console/keys.h"
#include "tests/calculators/calculator_driver.h"
#include "tests/support/screen_expect.h"

namespace {

// Rows of the screens, written out from their texts.
const std::string box_top = blanks(25) + "* * * * * * * * * * * * * * * * * *";
const std::string box_middle = blanks(25) + "*" + blanks(33) + "*";
// The title is 35 characters wide, like the other box rows, and starts in column 26, counting from
// 1. Its first letter therefore stands in column 29 and its last in column 57, the range checked
// for bright.
const std::string title_in_box = blanks(25) + "*  FOCAL  LENGTH  AND  F/D RATIO  *";
// After 19 blanks, the digit 1 is the 32nd character of the text and the digit 2 the 44th, which
// puts them in columns 51 and 63. Changing the text in front of either digit moves the columns
// whose attributes are checked.
const std::string question_with_digits = blanks(19) + "DO YOU WANT THE PRINTER  ----  1 = ON      2 = OFF";

const std::string description_title = blanks(13) + "ENTER A DESCRIPTION OF THE DISH";
const std::string description_example = blanks(13) + "(Example .......   3.2 meter S/A)";
const std::string description_prompt = blanks(13) + "Enter your description  ";
const std::string diameter_title = blanks(13) + "ENTER THE DIAMETER OF THE DISH -- IN INCHES";
const std::string diameter_example = blanks(13) + "(Example: A 10 foot dish = 120 inchs)";
const std::string diameter_prompt = blanks(13) + "Enter your diameter  ";
const std::string depth_title = blanks(13) + "ENTER THE DEPTH OF THE DISH ---- IN INCHES";
const std::string depth_prompt = blanks(13) + "Enter your depth  ";
// One element per screen row, so that a test can place the drawing line by line: on rows 18 to 22
// at first, on rows 7 to 11 after scrolling. A doubled backslash in the source is a single
// character on the screen.
const std::string drawing[] = {
    blanks(13) + "-\\-------------------------------------/-- <--- string",
    blanks(16) + "\\              /|\\                /",
    blanks(18) + "\\             |               /",
    blanks(20) + "\\          \\|/            /",
    blanks(22) + "\\---------------------/",
};

const std::string result_rule = blanks(23) + repeated('*', 33);
const std::string pause_row = blanks(28) + "PRESS ANY KEY TO CONT. ";

const std::string report_top = blanks(9) + "* * * * * * * * * * * * * * * * * *";
const std::string report_middle = blanks(9) + "*" + blanks(33) + "*";

// The test framework builds a new fixture object for every test, so con starts fresh by itself,
// while the headless state outlives the object and has to be reset in SetUp().
class FocalLength : public testing::Test {
 protected:
  void SetUp() override { headless::reset(); }

  // A fresh machine and console between the cases of a table.
  void restart() {
    // Both steps are needed. Without the reset, the tones and printer bytes of the previous case
    // would still be there to be compared; without a new Console, its old screen would be.
    headless::reset();
    con = Console{};
  }

  // Printer key, then the three typed lines.
  static void enter_dish(const std::string& printer, const std::string& description, const std::string& diameter,
                         const std::string& depth) {
    // This is the order in which the calculator asks. The strings are not checked here, so a
    // caller may pass an answer that will be refused; the line after it is then read by the
    // repeated prompt.
    headless::push_key(printer);
    headless::type_line(description);
    headless::type_line(diameter);
    headless::type_line(depth);
  }

  FeatureEnd run() {
    // The lambda uses the fixture's own Console, so con.screen can be examined after the call. The
    // result is waiting() if the queue ran out at a prompt; otherwise it tells which part of the
    // program takes over.
    return run_until_keys_run_out([&] { return run_focal_length(con); });
  }

  Console con;
};

void expect_printer_question(const Screen& screen) {
  EXPECT_TRUE(screen_is(
      screen,
      {{5, box_top}, {6, box_middle}, {7, title_in_box}, {8, box_middle}, {9, box_top}, {16, question_with_digits}}));
  EXPECT_TRUE(row_has_attribute(screen, 7, bright, 29, 57));
  // Columns 26 to 28 hold the asterisk and two blanks in front of the title, so brightness must
  // begin exactly at the first letter.
  EXPECT_TRUE(row_has_attribute(screen, 7, normal, 26, 28));
  EXPECT_TRUE(row_has_attribute(screen, 16, bright, 51, 51));
  EXPECT_TRUE(row_has_attribute(screen, 16, bright, 63, 63));
  // Columns 52 to 62 lie between the two digits: the digits stand out, the words beside them do
  // not.
  EXPECT_TRUE(row_has_attribute(screen, 16, normal, 52, 62));
}

void expect_help_menu(const Screen& screen) {
  EXPECT_TRUE(screen_is(screen, {{4, blanks(28) + "FOCAL   LENGHT   HELP   MENU"},
                                 {11, blanks(28) + "1 = NEW FOCAL LENGTH & F/D RATIO"},
                                 {13, blanks(28) + "2 = MAIN MENU"},
                                 {15, blanks(28) + "3 = EXIT TO DOS"},
                                 {21, blanks(27) + "PLEASE ENTER YOUR SELECTION"}}));
  EXPECT_TRUE(row_has_attribute(screen, 4, bright, 29, 56));
  // The digit in column 29 is bright, and the check to column 80 covers the blanks after the text
  // as well.
  for (int row : {11, 13, 15}) {
    EXPECT_TRUE(row_has_attribute(screen, row, bright, 29, 29));
    EXPECT_TRUE(row_has_attribute(screen, row, normal, 30, 80));
  }
  EXPECT_TRUE(row_has_attribute(screen, 21, bright, 28, 54));
}

TEST_F(FocalLength, OpensWithThePrinterQuestion) {
  // With no key queued the calculator stops at its first question, so the single click comes from
  // drawing that question.
  EXPECT_TRUE(run().waiting());
  expect_printer_question(con.screen);
  EXPECT_EQ(tone_story(), "click");
}

TEST_F(FocalLength, OtherKeysAtThePrinterQuestionAskAgain) {
  const std::string keys[] = {"0", "3", "9", "x", "\r", extended_key(scan_left), extended_key(scan_f1)};
  for (const auto& key : keys) {
    // The key is traced as a number because some of these have no printable form. The cast to
    // unsigned char keeps codes above 127 from appearing negative.
    SCOPED_TRACE(testing::Message() << "key code " << int((unsigned char)key.back()));
    restart();
    headless::push_key(key);
    EXPECT_TRUE(run().waiting());
    // A wrong key sounds the sweep, and the question is then drawn again with a click of its own.
    EXPECT_EQ(tone_story(), "click sweep click");
    expect_printer_question(con.screen);
  }
}

TEST_F(FocalLength, DescriptionScreen) {
  headless::push_key("2");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(screen_is(con.screen, {{2, description_title}, {4, description_example}, {6, description_prompt}}));
  EXPECT_TRUE(row_has_attribute(con.screen, 2, bright, 14, 44));
  EXPECT_TRUE(row_has_attribute(con.screen, 4, normal));
  EXPECT_EQ(tone_story(), "click click");
}

TEST_F(FocalLength, EmptyDescriptionIsRefusedOnAFreshScreen) {
  headless::push_key("2");
  headless::type_line("");
  // Three blanks count as an empty description too, not as a name made of blanks.
  headless::type_line("   ");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(screen_is(con.screen, {{2, description_title}, {4, description_example}, {6, description_prompt}}));
  // Each refusal, then the redrawn screen's click.
  EXPECT_EQ(tone_story(), "click click refusal click refusal click");
}

TEST_F(FocalLength, DiameterAndDepthBlocksFollowBelow) {
  headless::push_key("2");
  headless::type_line("3.2 meter S/A");
  headless::type_line("120");
  EXPECT_TRUE(run().waiting());
  // Each block starts three rows below the prompt before it: the description prompt on row 6 puts
  // the diameter title on row 9, and the diameter prompt on row 13 puts the depth title on row 16.
  EXPECT_TRUE(screen_is(con.screen, {{2, description_title},
                                     {4, description_example},
                                     {6, description_prompt + "3.2 meter S/A"},
                                     {9, diameter_title},
                                     {11, diameter_example},
                                     {13, diameter_prompt + "120"},
                                     {16, depth_title},
                                     {18, drawing[0]},
                                     {19, drawing[1]},
                                     {20, drawing[2]},
                                     {21, drawing[3]},
                                     {22, drawing[4]},
                                     {24, depth_prompt}}));
  EXPECT_TRUE(row_has_attribute(con.screen, 9, bright, 14, 56));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, 14, 55));
  EXPECT_TRUE(row_has_attribute(con.screen, 18, normal));
  // Printer question, description, diameter block, depth block.
  EXPECT_EQ(tone_story(), "click click click click");
}

// Both dimensions must be at least 1. The diameter's upper limit comes from the result at the
// smallest depth, 1: a diameter of 7E19 gives 4.9E39 / 16 = 3.06E+38, which a single-precision
// number can still hold, while 1E20 gives 6.25E+38, above its largest value of about 3.40E+38.
TEST_F(FocalLength, DimensionLimits) {
  struct Case {
    const char* diameter;
    const char* depth;  // nullptr: the diameter alone is tried
    bool accepted;
  };
  const Case cases[] = {
      {"1", nullptr, true},     {"0.99", nullptr, false}, {"0", nullptr, false}, {"-5", nullptr, false},
      {"1E20", nullptr, false}, {"7E19", nullptr, true},  {"120", "1", true},    {"120", "0.99", false},
      {"120", "0", false},      {"120", "-1", false},     {"7E19", "1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameter << " / " << (c.depth ? c.depth : "-"));
    restart();
    headless::push_key("2");
    headless::type_line("DISH");
    headless::type_line(c.diameter);
    if (c.depth) headless::type_line(c.depth);
    EXPECT_TRUE(run().waiting());
    // Clicks for the printer question, the description and each block, then
    // the next block's or the computation's; or the refusal and the block again.
    EXPECT_EQ(tone_story(), story({c.depth ? "click click click click" : "click click click",
                                   c.accepted ? "click" : "refusal click"}));
    // Row 16 is three rows below the first diameter prompt, where whichever block comes next puts
    // its title. For a refused depth this test looks at the tones alone, because that screen has
    // scrolled.
    if (c.depth == nullptr) {
      // Accepted: the depth block comes next; refused: the diameter block again.
      EXPECT_EQ(row_text(con.screen, 16), padded(c.accepted ? depth_title : diameter_title));
    } else if (c.accepted) {
      EXPECT_EQ(row_text(con.screen, 22), padded(pause_row));
    }
  }
}

TEST_F(FocalLength, RefusedDiameterPrintsItsBlockAgainBelow) {
  headless::push_key("2");
  headless::type_line("DISH");
  headless::type_line("0.99");
  EXPECT_TRUE(run().waiting());
  // The refused answer stays visible, and nothing has scrolled yet: the second block runs from row
  // 16 to its prompt on row 20.
  EXPECT_TRUE(screen_is(con.screen, {{2, description_title},
                                     {4, description_example},
                                     {6, description_prompt + "DISH"},
                                     {9, diameter_title},
                                     {11, diameter_example},
                                     {13, diameter_prompt + "0.99"},
                                     {16, diameter_title},
                                     {18, diameter_example},
                                     {20, diameter_prompt}}));
  EXPECT_EQ(tone_story(), "click click click refusal click");
}

// The screen moves up by eleven rows, which takes the diameter prompt from row 13 to row 2 and the
// first depth prompt from row 24 to row 13. The description block and the diameter's title and
// example leave at the top, and the new prompt lands on row 24 again.
TEST_F(FocalLength, RefusedDepthScrollsTheScreen) {
  headless::push_key("2");
  headless::type_line("DISH");
  headless::type_line("120");
  headless::type_line("0.5");
  EXPECT_TRUE(run().waiting());
  // The first depth prompt stood on row 24; eleven lines came after it.
  EXPECT_TRUE(screen_is(con.screen, {{2, diameter_prompt + "120"},
                                     {5, depth_title},
                                     {7, drawing[0]},
                                     {8, drawing[1]},
                                     {9, drawing[2]},
                                     {10, drawing[3]},
                                     {11, drawing[4]},
                                     {13, depth_prompt + "0.5"},
                                     {16, depth_title},
                                     {18, drawing[0]},
                                     {19, drawing[1]},
                                     {20, drawing[2]},
                                     {21, drawing[3]},
                                     {22, drawing[4]},
                                     {24, depth_prompt}}));
  // Attributes have to move with their characters: the first depth title was bright on row 16 and
  // must still be bright on row 5.
  EXPECT_TRUE(row_has_attribute(con.screen, 5, bright, 14, 55));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, 14, 55));
  EXPECT_TRUE(row_has_attribute(con.screen, 24, normal));
}

TEST_F(FocalLength, ResultScreen) {
  enter_dish("2", "3.2 meter S/A", "120", "15");
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(screen_is(con.screen, {{4, blanks(27) + "FOCAL LENGTH AND F/D RATIO"},
                                     {6, blanks(37) + "FOR A"},
                                     {8, blanks(34) + "3.2 meter S/A"},
                                     {11, result_rule},
                                     {13, blanks(18) + "THE FOCAL LENGTH FOR YOUR DISH IS  60.00 INCHES"},
                                     {15, blanks(18) + "BASED ON ------------  DIAMETER = 120.00 INCHES"},
                                     {16, blanks(41) + "DEPTH    =  15.00 INCHES"},
                                     {18, result_rule},
                                     {20, blanks(21) + "THE F/D RATIO FOR YOUR DISH IS   0.50"},
                                     {22, pause_row}}));
  EXPECT_TRUE(row_has_attribute(con.screen, 4, bright, 28, 53));
  EXPECT_TRUE(row_has_attribute(con.screen, 8, normal));
  // The range starts in column 1, so the 18 blanks in front must be bright as well. It ends in
  // column 65 with the last letter of INCHES.
  EXPECT_TRUE(row_has_attribute(con.screen, 13, bright, 1, 65));
  EXPECT_TRUE(row_has_attribute(con.screen, 15, normal));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, normal));
  EXPECT_TRUE(row_has_attribute(con.screen, 20, bright, 1, 58));
  EXPECT_TRUE(row_has_attribute(con.screen, 22, normal));
  // The computation clicks; the result screen itself does not.
  EXPECT_EQ(tone_story(), "click click click click click");
  // Answer 2 must keep the printer from being opened at all, not merely from receiving text.
  EXPECT_FALSE(headless::printer_opened());
  EXPECT_EQ(headless::printer_bytes(), "");
}

// For 120 and 15 the focal length is 14400 / 240 = 60 and the ratio 60 / 120 = 0.50. For 1 and 1
// both are 0.0625, shown as 0.06. For 400 and 1 the focal length is 10000; written 10000.00 it
// needs eight places where the field has six, so it appears in full behind a percent sign.
TEST_F(FocalLength, ResultFigures) {
  struct Case {
    const char* diameter;
    const char* depth;
    std::string focal_row, diameter_row, depth_row, ratio_row;
  };
  const Case cases[] = {
      {"120", "15", "THE FOCAL LENGTH FOR YOUR DISH IS  60.00 INCHES",
       "BASED ON ------------  DIAMETER = 120.00 INCHES", "DEPTH    =  15.00 INCHES",
       "THE F/D RATIO FOR YOUR DISH IS   0.50"},
      {"1", "1", "THE FOCAL LENGTH FOR YOUR DISH IS   0.06 INCHES", "BASED ON ------------  DIAMETER =   1.00 INCHES",
       "DEPTH    =   1.00 INCHES", "THE F/D RATIO FOR YOUR DISH IS   0.06"},
      {"400", "1", "THE FOCAL LENGTH FOR YOUR DISH IS %10000.00 INCHES",
       "BASED ON ------------  DIAMETER = 400.00 INCHES", "DEPTH    =   1.00 INCHES",
       "THE F/D RATIO FOR YOUR DISH IS  25.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameter << " / " << c.depth);
    restart();
    enter_dish("2", "DISH", c.diameter, c.depth);
    EXPECT_TRUE(run().waiting());
    EXPECT_TRUE(screen_is(con.screen,
                          {{13, blanks(18) + c.focal_row},
                           {15, blanks(18) + c.diameter_row},
                           {16, blanks(41) + c.depth_row},
                           {20, blanks(21) + c.ratio_row}},
                          OtherRows::unchecked));
  }
}

TEST_F(FocalLength, DescriptionIsCentred) {
  const std::string eighty = repeated('D', 80);
  const std::string ninety = repeated('E', 90);
  struct Case {
    std::string description;
    int leading_blanks;
  };
  // The blanks are half of what the text leaves of 80 columns, with a half rounded to the even
  // number: 13 characters leave 33.5 and get 34 blanks, 15 leave 32.5 and get 32. Rounding halves
  // upward would give 33 for the second. Texts of 80 characters or more get none.
  const Case cases[] = {
      {"A", 40}, {"3.2 meter S/A", 34}, {"ten foot mesh", 34}, {"twelve ft solid", 32}, {eighty, 0}, {ninety, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    restart();
    enter_dish("2", c.description, "120", "15");
    EXPECT_TRUE(run().waiting());
    const std::string line = blanks(c.leading_blanks) + c.description;
    EXPECT_EQ(row_text(con.screen, 8), padded(line.substr(0, 80)));
    // Ninety characters fill row 8 and leave ten for row 9, which moves the rule from row 11 to
    // row 12. Exactly 80 fill the row without using up another, so the rule stays on row 11.
    if (line.size() > 80) {
      // The rest continues on the next row and pushes the screen down a row.
      EXPECT_EQ(row_text(con.screen, 9), padded(line.substr(80)));
      EXPECT_EQ(row_text(con.screen, 12), padded(result_rule));
    } else {
      EXPECT_EQ(row_text(con.screen, 11), padded(result_rule));
    }
  }
}

TEST_F(FocalLength, PrintedReport) {
  struct Case {
    const char* diameter;
    const char* depth;
    std::string diameter_line, depth_line, focal_line, ratio_line;
  };
  // The report prints plain numbers, not the fixed two decimals of the screen: .0625 keeps its
  // digits and has no leading zero, and 10000 needs no percent sign. Each number brings a blank in
  // place of a plus sign and a blank after it, hence the double blanks around 60.
  const Case cases[] = {
      {"120", "15", "         DIAMETER IN INCHES =  120 ", "         DEPTH    IN INCHES =  15 ",
       "         THE FOCAL LENGTH IS  60  INCHES", "         THE  F/D  RATIO  IS  .5 "},
      {"1", "1", "         DIAMETER IN INCHES =  1 ", "         DEPTH    IN INCHES =  1 ",
       "         THE FOCAL LENGTH IS  .0625  INCHES", "         THE  F/D  RATIO  IS  .0625 "},
      {"400", "1", "         DIAMETER IN INCHES =  400 ", "         DEPTH    IN INCHES =  1 ",
       "         THE FOCAL LENGTH IS  10000  INCHES", "         THE  F/D  RATIO  IS  25 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameter << " / " << c.depth);
    restart();
    enter_dish("1", "3.2 meter S/A", c.diameter, c.depth);
    EXPECT_TRUE(run().waiting());
    // The whole output is compared, so the blank lines at the end count too. Date and time can be
    // constants because the reset machine always starts with the same clock.
    EXPECT_EQ(headless::printer_bytes(), report_bytes({report_top,
                                                       report_middle,
                                                       blanks(9) + "*  FOCAL  LENGTH  AND  F/D RATIO  *",
                                                       report_middle,
                                                       report_top,
                                                       "",
                                                       "",
                                                       blanks(9) + "DATE" + blanks(6) + "07-04-1991",
                                                       blanks(9) + "TIME" + blanks(6) + "10:00:00",
                                                       "",
                                                       "",
                                                       blanks(9) + "THIS IS FOR A 3.2 meter S/A DISH",
                                                       "",
                                                       "",
                                                       c.diameter_line,
                                                       c.depth_line,
                                                       "",
                                                       c.focal_line,
                                                       "",
                                                       c.ratio_line,
                                                       "",
                                                       "",
                                                       repeated('*', 53),
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       ""}));
    // The report leaves the result screen as it was.
    EXPECT_EQ(row_text(con.screen, 22), padded(pause_row));
  }
}

TEST_F(FocalLength, HugeDiameterIsRefusedAndASmallerOneGoesThrough) {
  // The last argument is not a depth here: 1E20 is refused, so 7E19 answers the repeated diameter
  // prompt, and the line typed next supplies the depth.
  enter_dish("1", "BIG", "1E20", "7E19");
  headless::type_line("1");
  EXPECT_TRUE(run().waiting());
  EXPECT_EQ(tone_story(), "click click click refusal click click click");
  // The focal length, 3.06E+38 inches, takes the picture's exponent form.
  const std::string focal_row = row_text(con.screen, 13);
  // Positions within the string count from 0: 18 blanks and 34 characters of text fill positions 0
  // to 51, so the figure begins at position 52.
  EXPECT_EQ(focal_row.substr(0, 52), blanks(18) + "THE FOCAL LENGTH FOR YOUR DISH IS ");
  EXPECT_EQ(focal_row[52], '%');
  EXPECT_NE(focal_row.find("E+", 52), std::string::npos);
  EXPECT_EQ(row_text(con.screen, 22), padded(pause_row));
  EXPECT_NE(headless::printer_bytes().find("         THE FOCAL LENGTH IS  3.0625E+38  INCHES\r\n"), std::string::npos);
}

TEST_F(FocalLength, HelpMenuScreen) {
  enter_dish("2", "DISH", "120", "15");
  // This key ends the pause and must not reach the menu as well, where it would be a wrong answer
  // and add a sweep to the tones.
  headless::push_key("x");
  EXPECT_TRUE(run().waiting());
  expect_help_menu(con.screen);
  EXPECT_EQ(tone_story(), times(6, "click"));
}

TEST_F(FocalLength, HelpMenuAnswers) {
  struct Case {
    std::string key;
    FeatureEnd end;
    const char* after_menu;  // tones after the help menu's click
  };
  // Answers 2 and 3 leave without a further tone. Wrong answers sound the sweep and draw the menu
  // again with its click, and the calculator goes on waiting there.
  const Case cases[] = {
      {"1", waiting_for_key, "click"},
      {"2", handed_over(Handover::main_menu), ""},
      {"3", handed_over(Handover::exit_screen), ""},
      {"4", waiting_for_key, "sweep click"},
      {"0", waiting_for_key, "sweep click"},
      {"\x1b", waiting_for_key, "sweep click"},
      {extended_key(scan_down), waiting_for_key, "sweep click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key code " << int((unsigned char)c.key.back()));
    restart();
    enter_dish("2", "DISH", "120", "15");
    headless::push_key(" ");  // the pause
    headless::push_key(c.key);
    EXPECT_EQ(run(), c.end);
    // Five clicks to the pause, then the help menu's.
    EXPECT_EQ(tone_story(), story({times(6, "click"), c.after_menu}));
    if (c.key == "1")
      expect_printer_question(con.screen);  // the printer question, not the description
    else if (c.end.waiting())
      expect_help_menu(con.screen);
  }
}

TEST_F(FocalLength, RunAgainAsksEverythingAgain) {
  enter_dish("2", "FIRST", "120", "15");
  headless::push_keys({" ", "1"});
  // The second dish answers the printer question differently, which shows that the first answer is
  // not kept: FIRST must be missing from the printer output and SECOND present. Its focal length
  // is 1296 / 72 = 18.
  enter_dish("1", "SECOND", "36", "4.5");
  headless::push_keys({" ", "2"});
  EXPECT_EQ(run(), handed_over(Handover::main_menu));
  const std::string& bytes = headless::printer_bytes();
  EXPECT_EQ(bytes.find("FIRST"), std::string::npos);
  EXPECT_NE(bytes.find("         THIS IS FOR A SECOND DISH\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("         THE FOCAL LENGTH IS  18  INCHES\r\n"), std::string::npos);
}

}  // namespace
