// The calculators' figures from the command line, with the examples the
// full-screen calculators are known by, and the premix bags.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/calculator_commands.h"
#include "cli/skyvane_commands.h"
#include "tests/cli/command_run.h"

namespace {

nlohmann::json answer(std::vector<std::string> words) {
  words.insert(words.end(), {"--format", "json"});
  const CommandOutcome run = run_in_process(run_skyvane_command_line, "skyvane5", words);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
}

TEST(CalculatorCommands, FocalLengthOfATenFootDish) {
  // 120 inches across, 20 deep: 120 * 120 / (16 * 20) = 45, f/D 0.375.
  const nlohmann::json inches = answer({"focal-length", "--diameter", "120", "--depth", "20"});
  EXPECT_DOUBLE_EQ(inches["focal_length"].get<double>(), 45.0);
  EXPECT_DOUBLE_EQ(inches["fd_ratio"].get<double>(), 0.38);
  EXPECT_EQ(inches["units"], "in");
  // The same dish in centimetres: the focal length in centimetres, the ratio the same.
  const nlohmann::json cm = answer({"focal-length", "--diameter", "304.8", "--depth", "50.8", "--units", "cm"});
  EXPECT_NEAR(cm["focal_length"].get<double>(), 114.30, 0.006);
  EXPECT_DOUBLE_EQ(cm["fd_ratio"].get<double>(), 0.38);
  EXPECT_EQ(cm["units"], "cm");
}

TEST(CalculatorCommands, SquarePad) {
  // 120 x 120 x 4 inches: 57600 cubic inches, 33.33 cubic feet, 1.23 cubic
  // yards; 33.33 / 0.60 = 55.6, so 56 bags.
  const nlohmann::json pad = answer({"square-pad", "--width", "120", "--length", "120", "--depth", "4"});
  EXPECT_DOUBLE_EQ(pad["cubic_feet"].get<double>(), 33.33);
  EXPECT_DOUBLE_EQ(pad["cubic_yards"].get<double>(), 1.23);
  EXPECT_NEAR(pad["cubic_metres"].get<double>(), 0.944, 0.0005);
  EXPECT_EQ(pad["bags_80lb"].get<int>(), 56);
  EXPECT_DOUBLE_EQ(pad["width"].get<double>(), 120.0);
}

TEST(CalculatorCommands, PierMount) {
  // 12 across, 48 deep: 3.14 cubic feet, 6 bags; 36 by 72: 42.41 cubic feet,
  // 1.57 cubic yards, 71 bags.
  const nlohmann::json small = answer({"pier-mount", "--diameter", "12", "--depth", "48"});
  EXPECT_DOUBLE_EQ(small["cubic_feet"].get<double>(), 3.14);
  EXPECT_EQ(small["bags_80lb"].get<int>(), 6);
  const nlohmann::json large = answer({"pier-mount", "--diameter", "36", "--depth", "72"});
  EXPECT_DOUBLE_EQ(large["cubic_feet"].get<double>(), 42.41);
  EXPECT_DOUBLE_EQ(large["cubic_yards"].get<double>(), 1.57);
  EXPECT_EQ(large["bags_80lb"].get<int>(), 71);
}

TEST(CalculatorCommands, TextShowsTheUnitTheScreenShows) {
  const CommandOutcome pad = run_in_process(run_skyvane_command_line, "skyvane5",
                                            {"square-pad", "--width", "120", "--length", "120", "--depth", "4"});
  EXPECT_EQ(pad.out,
            "Square pad  120.00 x 120.00 x 4.00 in\n"
            "Concrete    1.23 cubic yards (33.33 cubic feet, 0.944 m\u00b3)\n"
            "80 lb bags  56 (0.60 cubic feet each)\n");
  const CommandOutcome pier =
      run_in_process(run_skyvane_command_line, "skyvane5", {"pier-mount", "--diameter", "12", "--depth", "48"});
  EXPECT_NE(pier.out.find("Concrete    3.14 cubic feet (0.12 cubic yards, 0.089 m\u00b3)\n"), std::string::npos)
      << pier.out;
  const CommandOutcome dish =
      run_in_process(run_skyvane_command_line, "skyvane5", {"focal-length", "--diameter", "120", "--depth", "20"});
  EXPECT_EQ(dish.out, "Dish          diameter 120.00 in, depth 20.00 in\nFocal length  45.00 in\nf/D ratio     0.38\n");
}

TEST(PremixBags, TheLargestPadAndPierAreCounted) {
  // 1200 x 1200 x 120 inches: 100,000 cubic feet, 166,666.7 bags.
  const nlohmann::json pad = answer({"square-pad", "--width", "1200", "--length", "1200", "--depth", "120"});
  EXPECT_EQ(pad["bags_80lb"].get<int>(), 166667);
  // 3.14159 x 120 x 120 x 600 cubic inches: 15,707.95 cubic feet, 26,179.9 bags.
  const nlohmann::json pier = answer({"pier-mount", "--diameter", "240", "--depth", "600"});
  EXPECT_EQ(pier["bags_80lb"].get<int>(), 26180);
  const nlohmann::json pad_cm =
      answer({"square-pad", "--width", "3048", "--length", "3048", "--depth", "304.8", "--units", "cm"});
  EXPECT_NEAR(pad_cm["cubic_feet"].get<double>(), 100000.0, 0.5);
}

TEST(PremixBags, NotRoundedUpForAHair) {
  // 12 x 12 x 7.2 inches is 0.6 cubic feet, a hair over in single precision.
  const nlohmann::json pad = answer({"square-pad", "--width", "12", "--length", "12", "--depth", "7.2"});
  EXPECT_EQ(pad["bags_80lb"].get<int>(), 1);
}

}  // namespace
