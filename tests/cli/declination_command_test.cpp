/*
 * Runs the declination command in process and compares its json with the field model called
 * directly for the same place and moment. Rough known values for Sydney then guard against an
 * error that both would share. The text and csv forms are checked only for side, header, model and
 * date.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/skyvane_commands.h"
#include "geomag/built_in_models.h"
#include "tests/cli/command_run.h"

namespace {

TEST(DeclinationCommand, TheModelsFieldAtTheSiteHeightAndDate) {
  // High up, where a metres-for-kilometres slip would show.
  const CommandOutcome run = run_in_process(run_skyvane_command_line, "skyvane5",
                                            {"declination", "--lat", "-33.9", "--lon", "151.2E", "--height", "3000",
                                             "--date", "2024-07-02", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  // The model takes kilometres and a decimal year, the command metres and a date. 2 July 2024 has
  // 183 of the year's 366 days before it, hence exactly 2024.5.
  const FieldResult field = evaluate_field(igrf14_model(), {-33.9f, 151.2f, 3.0}, 2024.5);
  ASSERT_EQ(field.status, FieldStatus::ok);
  // Half a hundredth is the most that rounding to two decimals can move a value; 0.5 below is the
  // same for whole nanoteslas.
  EXPECT_NEAR(doc["declination"].get<double>(), field.elements.declination_deg, 0.005);
  EXPECT_NEAR(doc["inclination"].get<double>(), field.elements.inclination_deg, 0.005);
  EXPECT_NEAR(doc["horizontal_intensity"].get<double>(), field.elements.horizontal_nt, 0.5);
  EXPECT_NEAR(doc["total_intensity"].get<double>(), field.elements.total_nt, 0.5);
  EXPECT_EQ(doc["model"], "IGRF-14");
  EXPECT_EQ(doc["date"], "2024-07-02");
  // Sydney's declination is about 12.8 degrees east; its field points up out of the ground.
  EXPECT_NEAR(doc["declination"].get<double>(), 12.8, 0.5);
  EXPECT_LT(doc["inclination"].get<double>(), -60.0);
}

TEST(DeclinationCommand, InWordsAndAsCsv) {
  // Western Europe's declination is small and, in London, now east of north;
  // Maine's is west.
  CommandOutcome run = run_in_process(run_skyvane_command_line, "skyvane5",
                                      {"declination", "--lat", "45.5N", "--lon", "69W", "--date", "2026-01-01"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The line break ties the match to the start of a line, and the 1 checks only the leading digit
  // of the value.
  EXPECT_NE(run.out.find("\nDeclination           1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\u00b0 W\n"), std::string::npos) << run.out;
  run = run_in_process(run_skyvane_command_line, "skyvane5",
                       {"declination", "--lat", "45.5N", "--lon", "69W", "--date", "2026-01-01", "--format", "csv"});
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "declination,declination_change,inclination,horizontal_intensity,total_intensity,model,date");
  // Searching from the end takes the tail of the last row, so the model and date must close the
  // output.
  EXPECT_EQ(run.out.substr(run.out.rfind(",IGRF-14,")), ",IGRF-14,2026-01-01\n");
  // The first character of the data row belongs to the declination: csv marks west with a minus
  // where the text uses a W.
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1, 1), "-");
}

}  // namespace
