// --model and the settings file's model on the commands: the World Magnetic
// Model against its published test values, a model given as a file, and the
// dates beyond a model's span.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/skyvane_commands.h"
#include "tests/cli/command_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the command line inside the test process and gives back its status, output and error text.
// A test that depends on a settings file passes its own setting, and one that passes none gets a
// default-constructed one.
CommandOutcome skyvane(std::vector<std::string> words, const CommandSetting& setting = {}) {
  return run_in_process(run_skyvane_command_line, "skyvane5", std::move(words), setting);
}

// A newline at the very end adds no empty line: "a\nb\n" gives two lines, so a table of 22
// satellites under its heading counts as 23. Empty text gives an empty vector, so a run must have
// answered before a line is picked by index.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fields of a csv row, quotes taken off.
std::vector<std::string> csv_fields(const std::string& row) {
  // One empty field stands ready from the start, so a row has one field more than it has
  // separating commas: a,,b gives "a", "" and "b", and an empty last field is counted too.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : row) {
    if (c == '"') {
      // A quote only switches the state and is dropped. Commas between two quotes then belong to
      // the field, so "C,Ku" stays one field.
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The table's points at the ground, 2025.0 and 2027.5 (noon of 2 July):
// latitude, longitude, D and its yearly change, from the published table.
struct TestValue {
  // Date and place stay text because they go to the command as its words. The two figures are
  // degrees and degrees a year.
  const char* date;
  const char* latitude;
  const char* longitude;
  double declination, change;
};
// Noon of 2 July is 182.5 days into a year of 365, which is exactly the half. Half a day more or
// less moves D by under 0.001 at 0.53 a year, far inside the tolerance.
constexpr TestValue ground_values[] = {
    {"2025-01-01", "80", "0", 1.28, 0.52},       {"2025-01-01", "0", "120", -0.16, -0.03},
    {"2025-01-01", "-80", "-120", 68.78, -0.12}, {"2027-07-02", "80", "0", 2.59, 0.53},
    {"2027-07-02", "0", "120", -0.24, -0.03},    {"2027-07-02", "-80", "-120", 68.49, -0.12},
};

// Both sides rounded to two decimals: they may part by one in the last place.
constexpr double two_decimals = 0.01 + 1e-9;

TEST(ModelOption, TheWorldModelMeetsItsPublishedTestValues) {
  for (const TestValue& v : ground_values) {
    const CommandOutcome run = skyvane({"declination", "--lat", v.latitude, "--lon", v.longitude, "--date", v.date,
                                        "--model", "wmm2025", "--format", "json"});
    // Without an answer there is no JSON to parse, so the test stops here and shows the error
    // text.
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    const std::string where = std::string(v.date) + " " + v.latitude + " " + v.longitude;
    // The tiny extra in the tolerance lets a difference of exactly one hundredth pass, such as
    // 1.29 against 1.28, which in binary can come out a hair above 0.01.
    EXPECT_NEAR(doc["declination"].get<double>(), v.declination, two_decimals) << where;
    EXPECT_NEAR(doc["declination_change"].get<double>(), v.change, two_decimals) << where;
    EXPECT_EQ(doc["model"], "WMM2025") << where;
  }
}

TEST(ModelOption, AModelFileInEitherFormatIsReadAndABadOneNamedWithItsLine) {
  const std::string data = SKYVANE_SOURCE_DATA;
  const std::vector<std::string> site = {"declination", "--lat",      "40",       "--lon", "-100",
                                         "--date",      "2026-03-01", "--format", "csv"};
  // Each call starts from a fresh copy of the site's words, so one run's --model never carries
  // over into the next.
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> words = site;
    words.insert(words.end(), more.begin(), more.end());
    return skyvane(words);
  };
  const CommandOutcome built_in = with({"--model", "wmm2025"});
  const CommandOutcome cof = with({"--model", data + "/geomag/WMM2025.COF"});
  // The second line is read by index below, so the run must have succeeded.
  ASSERT_EQ(cof.status, 0) << cof.err;
  // The same figures; the file names its model as its header does.
  EXPECT_EQ(lines_of(cof.out)[1].substr(0, 30), lines_of(built_in.out)[1].substr(0, 30));
  // The commas on both sides show that WMM-2025, with its hyphen, fills a whole field; the
  // built-in model calls itself WMM2025.
  EXPECT_NE(cof.out.find(",WMM-2025,"), std::string::npos) << cof.out;
  const CommandOutcome shc = with({"--model", data + "/geomag/IGRF14.shc"});
  ASSERT_EQ(shc.status, 0) << shc.err;
  // No --model is given in the second run, so the file is held against the model the command takes
  // unasked.
  EXPECT_EQ(lines_of(shc.out)[1].substr(0, 30), lines_of(with({}).out)[1].substr(0, 30));

  TempFolder folder;
  // The second line holds five numbers where six are wanted: after n 1, m 0, g -29000 and h 0
  // comes one yearly change, 10, and the other is lacking.
  const std::string bad = folder.write("bad.cof", "2025.0 TEST\n1 0 -29000 0 10\n");
  struct Case {
    std::string model;
    std::string message;
  };
  // Three ways to fail: a file that opens but does not parse, a word that is no built-in model and
  // is then tried as a path, and a folder. The last two list the choices, while the first points
  // at the line.
  const Case cases[] = {
      {bad, "skyvane5 declination: --model: " + bad + ": line 2: expected n, m, g, h and their changes a year\n"},
      {"igrf13",
       "skyvane5 declination: --model: no model 'igrf13' (No such file or directory): give igrf14, "
       "wmm2025 or a model file in the SHC or COF format\n"},
      {folder.path.string(), "skyvane5 declination: --model: no model '" + folder.path.string() +
                                 "' (a folder, not a file): give igrf14, wmm2025 or a model file in the SHC or "
                                 "COF format\n"},
  };
  for (const Case& c : cases) {
    const CommandOutcome run = with({"--model", c.model});
    // A refusal is status 2 with the whole message on standard error, and nothing may reach
    // standard output.
    EXPECT_EQ(run.status, 2) << c.model;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
}

TEST(ModelOption, TheSettingsFilesModelServesWhenNoneIsGiven) {
  TempFolder config;
  CommandSetting setting;
  // The settings file is looked for as skyvane/skyvane.conf under this folder, so the user's own
  // settings play no part.
  setting.config_home = config.path.string();
  const std::vector<std::string> words = {"declination", "--lat", "40", "--lon", "-100", "--format", "json"};
  config.write("skyvane/skyvane.conf", "# mine\nmodel = wmm2025\n");
  EXPECT_EQ(nlohmann::json::parse(skyvane(words, setting).out)["model"], "WMM2025");
  std::vector<std::string> overridden = words;
  // The settings file still says wmm2025, so an answer from IGRF-14 shows that the option on the
  // command line wins.
  overridden.insert(overridden.end(), {"--model", "igrf14"});
  EXPECT_EQ(nlohmann::json::parse(skyvane(overridden, setting).out)["model"], "IGRF-14");

  // Named at its line, as a bad line is.
  const std::string path = config.write("skyvane/skyvane.conf", "# mine\n\nmodel = nowhere.cof\n");
  const CommandOutcome missing = skyvane(words, setting);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "skyvane5 declination: " + path +
                             ":3: no model 'nowhere.cof' (No such file or directory): give igrf14, wmm2025 or a model "
                             "file in the SHC or COF format\n");
  // Without the equals sign the line itself cannot be read, which is another fault than a model
  // that is not found.
  config.write("skyvane/skyvane.conf", "model wmm2025\n");
  const CommandOutcome bad_line = skyvane(words, setting);
  EXPECT_EQ(bad_line.status, 2);
  // Searching backwards from position 0 can match at the start alone, so this tests the beginning
  // of the message and leaves the rest of its wording free.
  EXPECT_EQ(bad_line.err.rfind("skyvane5 declination: " + path + ":1: ", 0), 0u) << bad_line.err;
}

// Beyond the model's end the angles that need no declination are answered in
// full, the magnetic ones are left out, and standard error says once why.
TEST(ModelOption, AnglesBeyondTheModelsEndGiveEverythingButTheMagneticAzimuth) {
  const std::vector<std::string> site = {"angles",      "--lat", "40",     "--lon", "-100",
                                         "--catalogue", "1990",  "--band", "c"};
  // The extra words come last, after date and format, so the same site can be asked again with a
  // declination or another model.
  const auto run_at = [&](const char* date, const char* format, std::vector<std::string> more = {}) {
    std::vector<std::string> words = site;
    words.insert(words.end(), {"--date", date, "--format", format});
    words.insert(words.end(), more.begin(), more.end());
    return skyvane(words);
  };
  const std::string told =
      "skyvane5 angles: the declination is unknown after IGRF-14's end (2030-01-01): give it with --declination D, "
      "or choose another model with --model\n";

  const CommandOutcome json_run = run_at("2031-06-01", "json");
  ASSERT_EQ(json_run.status, 0) << json_run.err;
  // The whole of standard error is compared, so a notice repeated for each of the 22 satellites
  // would fail here.
  EXPECT_EQ(json_run.err, told);
  const nlohmann::json doc = nlohmann::json::parse(json_run.out);
  // The declination is null and not 0, which would read as a real value.
  EXPECT_TRUE(doc["declination"]["degrees"].is_null());
  // The same satellites with a declination given: all but the magnetic azimuth agree.
  const nlohmann::json given = nlohmann::json::parse(run_at("2031-06-01", "json", {"--declination", "5"}).out);
  // Rows are matched by index below, so both answers must have the same number of satellites.
  ASSERT_EQ(doc["satellites"].size(), given["satellites"].size());
  ASSERT_EQ(doc["satellites"].size(), 22u);
  for (std::size_t i = 0; i < doc["satellites"].size(); ++i) {
    const nlohmann::json& row = doc["satellites"][i];
    EXPECT_TRUE(row["azimuth_magnetic"].is_null()) << i;
    for (const char* key : {"elevation", "azimuth_true", "skew"}) {
      EXPECT_TRUE(row[key].is_number()) << i << key;
      // The figures must be equal to the last digit, not merely near: the declination has no part
      // in these three.
      EXPECT_EQ(row[key], given["satellites"][i][key]) << i << key;
    }
  }

  const CommandOutcome csv_run = run_at("2031-06-01", "csv");
  EXPECT_EQ(csv_run.status, 0);
  EXPECT_EQ(csv_run.err, told);
  const std::vector<std::string> rows = lines_of(csv_run.out);
  ASSERT_EQ(rows.size(), 23u);
  const std::vector<std::string> heading = csv_fields(rows[0]);
  // This pins the column numbers used below: 3 is the elevation, 4 the true azimuth, 5 the
  // magnetic one and 6 the skew.
  ASSERT_EQ(heading[5], "azimuth_magnetic");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> fields = csv_fields(rows[i]);
    // An azimuth left out must still keep its comma, or the skew would slide into its column.
    ASSERT_EQ(fields.size(), heading.size()) << rows[i];
    for (std::size_t k : {3u, 4u, 6u}) EXPECT_FALSE(fields[k].empty()) << heading[k] << ": " << rows[i];
    EXPECT_EQ(fields[5], "") << rows[i];
  }

  const CommandOutcome text_run = run_at("2031-06-01", "text");
  EXPECT_EQ(text_run.status, 0);
  EXPECT_EQ(text_run.err, told);
  EXPECT_NE(text_run.out.find("Declination  unknown (IGRF-14)\n"), std::string::npos) << text_run.out;
  // In the text table a hyphen stands where the magnetic azimuth would be, so the skew after it
  // keeps its column.
  EXPECT_NE(text_run.out.find("  136.90  -       -31.76"), std::string::npos) << text_run.out;

  // WMM2025 ends there too; a model that holds the date gives the magnetic azimuths again.
  EXPECT_EQ(run_at("2031-06-01", "csv", {"--model", "wmm2025"}).err,
            "skyvane5 angles: the declination is unknown after WMM2025's end (2030-01-01): give it with "
            "--declination D, or choose another model with --model\n");
  // This date lies before the end on 2030-01-01, so no notice is given.
  const CommandOutcome in_span = run_at("2029-06-01", "json");
  EXPECT_EQ(in_span.err, "");
  EXPECT_TRUE(nlohmann::json::parse(in_span.out)["satellites"][0]["azimuth_magnetic"].is_number());
}

TEST(ModelOption, DeclinationRefusesADateOutsideTheModelAndWarnsOfAWeakField) {
  const CommandOutcome late =
      skyvane({"declination", "--lat", "40", "--lon", "-100", "--date", "2024-12-31", "--model", "wmm2025"});
  // One day before 2025.0 is already outside. Here the declination is the answer itself, so the
  // command refuses with status 2, where angles goes on without it.
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.err, "skyvane5 declination: bad value for --date: '2024-12-31' (WMM2025 covers 2025.0 to 2030.0)\n");
  // Near the north magnetic pole the field is all but vertical.
  const CommandOutcome pole =
      skyvane({"declination", "--lat", "86", "--lon", "150", "--date", "2026-01-01", "--format", "json"});
  ASSERT_EQ(pole.status, 0);
  // The expected warning is built from the answer's own figure, rounded to a whole nT. The test
  // thus fixes the limit of 2000 and the wording, not the exact field at the site.
  const double horizontal = nlohmann::json::parse(pole.out)["horizontal_intensity"].get<double>();
  EXPECT_LT(horizontal, 2000.0);
  EXPECT_EQ(pole.err, "skyvane5 declination: warning: the horizontal field at the site is " +
                          std::to_string(std::lround(horizontal)) +
                          " nT, below 2000 nT: a compass cannot be trusted there\n");
  // At an ordinary site the field is strong enough and standard error stays empty.
  EXPECT_EQ(skyvane({"declination", "--lat", "40", "--lon", "-100"}).err, "");
}

}  // namespace
