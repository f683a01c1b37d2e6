// The man pages in step with the option tables that --help and the
// completion are made from: every option of a table is in the page, every
// option the page names is in a table, and every command has its section.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "cli/command.h"
#include "cli/locfind_command.h"
#include "cli/skyvane_commands.h"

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

// The long options of a table, as "--lat"; hidden ones left out.
std::set<std::string> options_of(OptionTable table) {
  std::set<std::string> names;
  for (const OptionSpec* option : table) {
    if (!option->hidden) names.insert("--" + std::string(option->name));
  }
  return names;
}

// Every option of every command's table is in the page, with each command's
// section, and the page names no option that no table has.
TEST(ManPages, Skyvane5InStepWithTheOptionTables) {
  const std::string page = page_text("skyvane5.1");
  std::set<std::string> in_tables = options_of(skyvane_program.options);
  in_tables.insert({"--help", "--version"});
  for (const Command* command : skyvane_program.commands) {
    EXPECT_NE(page.find(".SS \"" + std::string(command->name) + " "), std::string::npos) << command->name;
    for (const std::string& option : options_of(command->options)) {
      EXPECT_NE(page.find(option), std::string::npos) << command->name << " " << option;
      in_tables.insert(option);
    }
  }
  EXPECT_EQ(options_in(page), in_tables);
}

TEST(ManPages, LocfindInStepWithItsOptionTable) {
  std::set<std::string> in_table = options_of(locfind_program.own->options);
  in_table.insert({"--help", "--version"});
  EXPECT_EQ(options_in(page_text("locfind.1")), in_table);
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
