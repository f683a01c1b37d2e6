// The sun-outage command's answer in its three formats.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/skyvane_commands.h"
#include "pointing/sun_outage.h"
#include "tests/cli/command_run.h"

namespace {

const GeodeticPlace kansas{35.0f, -100.0f, 0.0f};

CommandOutcome skyvane(std::vector<std::string> words) {
  return run_in_process(run_skyvane_command_line, "skyvane5", std::move(words));
}

TEST(SunOutageCommand, JsonIsAListOfDays) {
  const CommandOutcome run = skyvane(
      {"sun-outage", "--lat", "35N", "--lon", "100W", "--satellite", "100W", "--year", "2026", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  ASSERT_TRUE(doc.is_array());
  const std::vector<SunOutageDay> days = find_sun_outages(kansas, -100.0f, 2026, sun_outage_limit(1.2f, 12.0f));
  ASSERT_EQ(doc.size(), days.size());  // the defaults: Ku band, 1.2 m
  for (std::size_t i = 0; i < days.size(); ++i) {
    EXPECT_EQ(doc[i]["date"], date_text(days[i].date));
    const std::string time = doc[i]["utc_time"];
    EXPECT_EQ(std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2)), days[i].closest_minute);
    EXPECT_NEAR(doc[i]["min_separation"].get<double>(), days[i].min_separation, 0.005);
    EXPECT_TRUE(doc[i]["utc_start"].is_string());
    EXPECT_TRUE(doc[i]["utc_end"].is_string());
  }
}

TEST(SunOutageCommand, BandAndDiameterWidenTheLimit) {
  const CommandOutcome ku = skyvane(
      {"sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "-100", "--year", "2026", "--format", "csv"});
  const CommandOutcome c = skyvane({"sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "-100", "--year",
                                    "2026", "--band", "C", "--dish-diameter", "1.2", "--format", "csv"});
  ASSERT_EQ(ku.status, 0);
  ASSERT_EQ(c.status, 0);
  EXPECT_EQ(ku.out.substr(0, ku.out.find('\n')), "date,utc_time,utc_start,utc_end,min_separation");
  EXPECT_GT(std::count(c.out.begin(), c.out.end(), '\n'), std::count(ku.out.begin(), ku.out.end(), '\n'));
}

TEST(SunOutageCommand, BelowTheHorizonSaysSo) {
  const CommandOutcome run =
      skyvane({"sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "80E", "--year", "2026"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("The satellite is below the horizon: no sun outages.\n"), std::string::npos) << run.out;
  EXPECT_EQ(skyvane({"sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "80E", "--format", "json"}).out,
            "[]\n");
}

}  // namespace
