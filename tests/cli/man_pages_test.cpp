// The man pages in step with --help: every option a help text lists is in
// the page, every option the page names is in a help text, and every
// command has its section.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "cli/locfind_command.h"
#include "cli/skyvane_commands.h"
#include "tests/cli/command_run.h"

namespace {

std::string page_text(const std::string& name) {
  std::ifstream file(std::string(SKYVANE_MAN_FOLDER) + "/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  // roff writes a hyphen as "\-".
  return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

std::set<std::string> options_in(const std::string& text) {
  std::set<std::string> found;
  const std::regex option(R"(--[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

template <typename Runner>
std::string help_of(Runner runner, const std::string& program, std::vector<std::string> words) {
  words.push_back("--help");
  const CommandOutcome run = run_in_process(runner, program, words);
  EXPECT_EQ(run.status, 0);
  return run.out;
}

const std::vector<std::string> commands = {"angles",       "declination", "sun-outage",
                                           "focal-length", "square-pad",  "pier-mount", "catalogue"};

TEST(ManPages, Skyvane5InStepWithHelp) {
  const std::string page = page_text("skyvane5.1");
  std::set<std::string> in_helps = options_in(help_of(run_skyvane_command_line, "skyvane5", {}));
  for (const std::string& command : commands) {
    EXPECT_NE(page.find(".SS \"" + command + " "), std::string::npos) << command;
    const std::set<std::string> listed = options_in(help_of(run_skyvane_command_line, "skyvane5", {command}));
    for (const std::string& option : listed) {
      if (option != "--help") {
        EXPECT_NE(page.find(option), std::string::npos) << command << " " << option;
      }
    }
    in_helps.insert(listed.begin(), listed.end());
  }
  for (const std::string& option : options_in(page)) EXPECT_TRUE(in_helps.count(option)) << option;
}

TEST(ManPages, LocfindInStepWithHelp) {
  const std::string page = page_text("locfind.1");
  const std::set<std::string> listed = options_in(help_of(run_locfind_command_line, "locfind", {}));
  for (const std::string& option : listed) EXPECT_NE(page.find(option), std::string::npos) << option;
  for (const std::string& option : options_in(page)) EXPECT_TRUE(listed.count(option)) << option;
}

TEST(ManPages, DocumentEveryJsonAndCsvField) {
  const std::string page = page_text("skyvane5.1");
  for (const char* field : {"latitude",
                            "longitude",
                            "height_m",
                            "degrees",
                            "source",
                            "dish_offset",
                            "axis_elevation",
                            "declination_angle",
                            "satellites",
                            "elevation",
                            "azimuth_true",
                            "azimuth_magnetic",
                            "skew",
                            "visible",
                            "inclined",
                            "horizontal_intensity",
                            "total_intensity",
                            "model",
                            "utc_start",
                            "utc_closest",
                            "utc_end",
                            "local_start",
                            "local_closest",
                            "local_end",
                            "min_separation",
                            "focal_length",
                            "fd_ratio",
                            "cubic_feet",
                            "cubic_yards",
                            "cubic_metres",
                            "bags_80lb"}) {
    EXPECT_NE(page.find(field), std::string::npos) << field;
  }
  EXPECT_NE(page.find("name,longitude,band,elevation,azimuth_true,azimuth_magnetic,skew,visible,inclined"),
            std::string::npos);
  EXPECT_NE(page.find("utc_start,utc_closest,utc_end,min_separation"), std::string::npos);
}

}  // namespace
