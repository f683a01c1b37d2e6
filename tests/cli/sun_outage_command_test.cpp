// The sun-outage command's answer in its three formats, with the outage the
// issue reported garbled: from Fiji's longitude under 179 E it runs from
// 2026-09-14 23:55 to 2026-09-15 00:02 UTC, the Sun within about 0.08
// degrees at its closest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/command_environment.h"
#include "cli/skyvane_commands.h"
#include "tests/cli/command_run.h"

namespace {

// New Zealand's clock in 2026: +13:00 until 2026-04-05 03:00 local
// (14:00 UTC the day before), +12:00 until 2026-09-27 02:00 local (14:00 UTC
// the day before), then +13:00 again.
std::optional<int> new_zealand_2026(long utc_minute) {
  // The comparison is strict, so the minute of a change already has the new offset: on 2026-04-04,
  // 13:59 UTC gives 780 minutes and 14:00 UTC gives 720. There is no check of the year, so minutes
  // outside 2026 get +13:00 whatever the season.
  if (utc_minute < minute_of({2026, 4, 4}, 14 * 60)) return 13 * 60;
  if (utc_minute < minute_of({2026, 9, 26}, 14 * 60)) return 12 * 60;
  return 13 * 60;
}

// Runs the command inside the test process and hands it the New Zealand offsets above, so the
// expected local times hold on a machine in another zone.
CommandOutcome skyvane(std::vector<std::string> words) {
  return run_in_process(
      run_skyvane_command_line, "skyvane5", std::move(words),
      {.data_folder = SKYVANE_SOURCE_DATA, .config_home = std::nullopt, .local_offset = new_zealand_2026});
}

// No --format here, so a test that passes this list unchanged gets the text table.
const std::vector<std::string> fiji = {"sun-outage",  "--lat", "-17.7",  "--lon", "178",
                                       "--satellite", "179E",  "--year", "2026"};

// Takes the words by value, so adding to them leaves the shared list as it was for the next test.
std::vector<std::string> with(std::vector<std::string> words, std::initializer_list<std::string> more) {
  words.insert(words.end(), more);
  return words;
}

// TZ for the length of a test.
class TimeZone {
 public:
  // The old value is copied into a string before setenv, because the pointer from getenv may no
  // longer hold it afterwards. tzset then makes the C library read the new zone.
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  // Runs also when a failed ASSERT leaves the test early, so the zone does not leak into later
  // tests.
  ~TimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // A copy would put the old zone back a second time, perhaps while another zone is meant to be in
  // force.
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  // Empty when TZ was not set at all, which is restored by unsetting it; a TZ set to an empty text
  // is kept as such.
  std::optional<std::string> saved_;
};

TEST(SunOutageCommand, AnOutageAcrossMidnightIsOneRowWithWholeDatesAndTimes) {
  const CommandOutcome csv = skyvane(with(fiji, {"--format", "csv"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')), "utc_start,utc_closest,utc_end,min_separation");
  // The newline in front ties the match to the start of a row, so the same time in another column
  // cannot match. The row itself begins at row + 1.
  const std::size_t row = csv.out.find("\n2026-09-14T23:55Z,");
  ASSERT_NE(row, std::string::npos) << csv.out;
  const std::string line = csv.out.substr(row + 1, csv.out.find('\n', row + 1) - row - 1);
  // Three times of 17 characters, each with its comma, and a separation of 4 such as 0.08. The
  // columns therefore start at 0, 18, 36 and 54, which the substr calls below rely on.
  ASSERT_EQ(line.size(), 3 * 18 + 4) << line;
  EXPECT_EQ(line.substr(36, 18), "2026-09-15T00:02Z,") << line;
  const std::string closest = line.substr(18, 17);
  EXPECT_TRUE(closest >= "2026-09-14T23:55Z" || closest <= "2026-09-15T00:02Z") << closest;
  // The tolerance lets the two-decimal figure be 0.07, 0.08 or 0.09; the extra 0.001 absorbs the
  // binary error of the difference.
  EXPECT_NEAR(std::stod(line.substr(54)), 0.08, 0.011) << line;
  // No row starts at midnight: each outage is whole, not cut at the day's end.
  for (std::size_t at = csv.out.find('\n'); at + 1 < csv.out.size(); at = csv.out.find('\n', at + 1)) {
    // at is the newline before a row, so the row's T stands at at + 11, after the ten characters
    // of the date. The loop ends at the newline that closes the output.
    EXPECT_NE(csv.out.substr(at + 11, 7), "T00:00Z") << csv.out.substr(at + 1, 18);
  }

  const CommandOutcome text = skyvane(fiji);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("START             CLOSEST           END               MIN SEP\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("2026-09-14 23:55  "), std::string::npos) << text.out;
  // The last digit of the separation is left open, as its exact value is checked in the CSV run.
  EXPECT_NE(text.out.find("  2026-09-15 00:02    0.0"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Times are UTC.\n"), std::string::npos);
}

TEST(SunOutageCommand, LocalTimesFollowTheClock) {
  // The outages of March and September fall either side of the change.
  const CommandOutcome run = skyvane(with(fiji, {"--local", "--format", "json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  ASSERT_TRUE(doc.is_array());
  bool seen_midnight = false;
  for (const nlohmann::json& outage : doc) {
    const std::string start = outage["utc_start"], local = outage["local_start"];
    // The offset follows the 16 characters of date and time. Characters 5 and 6 of the UTC start
    // are the month: March lies before the April change, and the September outages before the one
    // on the 26th.
    EXPECT_EQ(local.substr(16), start.substr(5, 2) == "03" ? "+13:00" : "+12:00") << local;
    if (start == "2026-09-14T23:55Z") {
      seen_midnight = true;
      EXPECT_EQ(outage["local_start"], "2026-09-15T11:55+12:00");
      EXPECT_EQ(outage["utc_end"], "2026-09-15T00:02Z");
      EXPECT_EQ(outage["local_end"], "2026-09-15T12:02+12:00");
      EXPECT_NEAR(outage["min_separation"].get<double>(), 0.08, 0.011);
    }
  }
  // Without this flag the test would pass even if the loop never met the outage across midnight.
  EXPECT_TRUE(seen_midnight) << run.out;

  const CommandOutcome text = skyvane(with(fiji, {"--local"}));
  EXPECT_NE(text.out.find("LOCAL START              LOCAL CLOSEST            LOCAL END\n"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("2026-09-15 11:55 +12:00  "), std::string::npos) << text.out;
  // Without --local, no local times.
  EXPECT_EQ(skyvane(with(fiji, {"--format", "csv"})).out.find("local"), std::string::npos);
}

TEST(SunOutageCommand, TheMachinesClockIsTheZoneOfTZ) {
  {
    // POSIX writes zones with the sign reversed, so -12 is twelve hours east. Summer time starts
    // on the last Sunday of September at the default 02:00 and ends on the first Sunday of April
    // at 03:00. The minutes below include the last one before the April change and the first one
    // after it.
    const TimeZone zone("NZST-12NZDT,M9.5.0,M4.1.0/3");
    for (const long minute :
         {minute_of({2026, 3, 26}, 8), minute_of({2026, 9, 14}, 23 * 60 + 55), minute_of({2026, 4, 4}, 13 * 60 + 59),
          minute_of({2026, 4, 4}, 14 * 60), minute_of({2026, 9, 26}, 14 * 60)}) {
      EXPECT_EQ(local_offset_minutes(minute), new_zealand_2026(minute)) << date_time_text(minute);
    }
  }
  // An offset that is not a whole number of hours, so minutes dropped from the offset would show.
  const TimeZone zone("IST-5:30");
  EXPECT_EQ(local_offset_minutes(minute_of({2026, 9, 14}, 0)), 5 * 60 + 30);
}

TEST(SunOutageCommand, BandAndDiameterWidenTheLimit) {
  const CommandOutcome ku = skyvane(
      {"sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "-100", "--year", "2026", "--format", "csv"});
  const CommandOutcome c = skyvane({"sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "-100", "--year",
                                    "2026", "--band", "C", "--dish-diameter", "1.2", "--format", "csv"});
  ASSERT_EQ(ku.status, 0);
  ASSERT_EQ(c.status, 0);
  // Both outputs count their header line too, so more newlines mean more outages.
  EXPECT_GT(std::count(c.out.begin(), c.out.end(), '\n'), std::count(ku.out.begin(), ku.out.end(), '\n'));
}

TEST(SunOutageCommand, BelowTheHorizonSaysSo) {
  // 80E is exactly half way round the Earth from 100W. This is an answer and not an error, hence
  // status 0, and JSON still gives a valid empty array.
  const CommandOutcome run =
      skyvane({"sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "80E", "--year", "2026"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("The satellite is below the horizon: no sun outages.\n"), std::string::npos) << run.out;
  EXPECT_EQ(skyvane({"sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "80E", "--format", "json"}).out,
            "[]\n");
}

}  // namespace
