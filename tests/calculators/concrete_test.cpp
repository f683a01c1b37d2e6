// What the square-pad and pier-mount calculators share, checked for each
// with its own texts and places.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/calculators/calculator_driver.h"
#include "tests/calculators/concrete_calculator.h"

namespace {

// Runs each test below once per calculator. A test queues its keys first, calls run, and then
// compares the screen in con and the tones or printer bytes held by the headless platform.
class Concrete : public testing::TestWithParam<const ConcreteCalculator*> {
 protected:
  void SetUp() override { headless::reset(); }

  // A fresh machine and console between the cases of a table.
  void restart() {
    // Both halves are needed: the platform holds keys, tones and printer bytes, while con holds
    // the screen of the case before.
    headless::reset();
    con = Console{};
  }

  // The printer answer is a single key, "1" for a report or "2" for none; each dimension is typed
  // as a line.
  static void enter(const std::string& printer, const std::vector<std::string>& dimensions) {
    headless::push_key(printer);
    for (const std::string& dimension : dimensions) headless::type_line(dimension);
  }

  // Starts the calculator from its beginning on the same con, so a second call without restart
  // adds to the tones of the first.
  FeatureEnd run() {
    return run_until_keys_run_out([&] { return calculator().run(con); });
  }

  const ConcreteCalculator& calculator() const { return *GetParam(); }

  // The printer question, the dimension screen and one after each dimension.
  std::string straight_run_tones() const { return times(2 + int(calculator().dimensions.size()), "click"); }

  Console con;
};

TEST_P(Concrete, PrinterQuestionAndItsWrongKey) {
  const ConcreteCalculator& c = calculator();
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(screen_is(con.screen, c.printer_question));
  EXPECT_TRUE(row_has_attribute(con.screen, 7, bright, c.title.first, c.title.last));
  // Only the two digits are bright; the columns strictly between them must be normal.
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, c.digits.first, c.digits.first));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, bright, c.digits.last, c.digits.last));
  EXPECT_TRUE(row_has_attribute(con.screen, 16, normal, c.digits.first + 1, c.digits.last - 1));

  headless::push_key("7");
  EXPECT_TRUE(run().waiting());
  // The first click belongs to the first run. The second run clicks for its question, sweeps for
  // the wrong key and clicks as the question is put again.
  EXPECT_EQ(tone_story(), "click click sweep click");  // both runs
  EXPECT_TRUE(screen_is(con.screen, c.printer_question));
}

TEST_P(Concrete, ResultScreen) {
  const ConcreteCalculator& c = calculator();
  enter("2", c.dimensions);
  EXPECT_TRUE(run().waiting());
  EXPECT_TRUE(screen_is(con.screen, c.result_screen));
  EXPECT_TRUE(row_has_attribute(con.screen, c.first_prompt_row, normal));
  EXPECT_TRUE(row_has_attribute(con.screen, c.result_row, bright, 1, c.result_bright_last));
  EXPECT_TRUE(row_has_attribute(con.screen, 20, normal));
  // With three dimensions this is 2 + 3 = 5 clicks, so a missing or additional tone fails.
  EXPECT_EQ(tone_story(), straight_run_tones());
  EXPECT_FALSE(headless::printer_opened());
}

TEST_P(Concrete, VolumeAndUnit) {
  const ConcreteCalculator& c = calculator();
  for (const ConcreteVolume& volume : c.volumes) {
    SCOPED_TRACE(testing::PrintToString(volume.dimensions));
    // Without this the tones of earlier volumes would still be in the story compared below.
    restart();
    enter("2", volume.dimensions);
    EXPECT_TRUE(run().waiting());
    // The whole row is compared, so characters left over after the figure fail too.
    EXPECT_EQ(row_text(con.screen, c.result_row), padded(c.result_text + volume.shown));
    EXPECT_EQ(tone_story(), straight_run_tones());
  }
}

TEST_P(Concrete, PrintedReport) {
  for (const ConcreteReport& report : calculator().reports) {
    SCOPED_TRACE(testing::PrintToString(report.dimensions));
    restart();
    enter("1", report.dimensions);
    EXPECT_TRUE(run().waiting());
    // Compared byte for byte, line ends included.
    EXPECT_EQ(headless::printer_bytes(), report.printed);
  }
}

TEST_P(Concrete, HelpMenu) {
  const ConcreteCalculator& c = calculator();
  for (const HelpKey& answer : c.help_keys) {
    // The key is shown as a number because it may be unprintable; the cast keeps codes above 127
    // from turning negative. back() needs a key that is not empty.
    SCOPED_TRACE(testing::Message() << "key code " << int((unsigned char)answer.key.back()));
    restart();
    enter("2", c.dimensions);
    headless::push_key(c.pause_key);
    headless::push_key(answer.key);
    EXPECT_EQ(run(), answer.end);
    EXPECT_EQ(tone_story(), story({straight_run_tones(), "click", answer.after_menu}));
    // Key 1 is told apart first because it leads to the printer question, whereas the waiting case
    // below expects the menu still on screen. For keys that leave the calculator, only the end and
    // the tones are checked.
    if (answer.key == "1") {
      EXPECT_TRUE(screen_is(con.screen, c.printer_question));
    } else if (answer.end.waiting()) {
      EXPECT_TRUE(screen_is(con.screen, c.help_menu));
      EXPECT_TRUE(row_has_attribute(con.screen, 4, bright, c.help_title.first, c.help_title.last));
      for (int row : {9, 11, 13}) {
        EXPECT_TRUE(row_has_attribute(con.screen, row, bright, c.help_digit_column, c.help_digit_column));
        // Brightness must stop right after the digit, through to column 80.
        EXPECT_TRUE(row_has_attribute(con.screen, row, normal, c.help_digit_column + 1, 80));
      }
      EXPECT_TRUE(row_has_attribute(con.screen, 20, bright, c.help_prompt.first, c.help_prompt.last));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Calculators, Concrete, testing::Values(&square_pad, &pier_mount),
                         [](const testing::TestParamInfo<const ConcreteCalculator*>& param_info) {
                           // This becomes part of the test's name, so each calculator's name must
                           // be unique and made of letters, digits or underscores.
                           return std::string(param_info.param->name);
                         });

}  // namespace
