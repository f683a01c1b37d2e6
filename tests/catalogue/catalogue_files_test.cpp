// Which catalogue a program reads: a named file, else the user's own, else
// the installation's; and what is said when it cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/catalogue_files.h"
#include "tests/support/temp_folder.h"

namespace {

// The same search runs twice, first without and then with a file of the user's own, so each place
// in the order is seen to win over the one below it. The stages share one folder on disk and build
// on each other, so they can't be reordered.
TEST(CatalogueFiles, SearchOrder) {
  TempFolder folder("skyvane-catalogue");
  const std::string data = folder.path.string() + "/data";
  const std::string config = folder.path.string() + "/config";
  const std::string installed = folder.write("data/satellites/satellites.txt", "97W C Installed\n");
  const std::string named = folder.write("named.txt", "# Source: my list\n# Date: 2026-01-02\n61.5W Ku Named\n");

  // The expected source is the full path of the file that should win; first_name shows that its
  // contents were really read, not just its path chosen.
  struct Case {
    const char* what;
    std::optional<std::string> config_home;
    std::optional<std::string> named_file;
    std::string source;
    std::string first_name;
  };
  // No user file yet.
  const Case before[] = {
      {"no configuration folder", std::nullopt, std::nullopt, installed, "Installed"},
      {"no user file", config, std::nullopt, installed, "Installed"},
      {"a named file", config, named, named, "Named"},
  };
  for (const Case& c : before) {
    const CatalogueFound found = find_catalogue(data, c.config_home, c.named_file);
    // An assertion that ends the test, because the next two lines dereference the catalogue and
    // there is none after a failed search.
    ASSERT_TRUE(found.catalogue) << c.what << ": " << found.failure;
    EXPECT_EQ(found.catalogue->source, c.source) << c.what;
    EXPECT_EQ(found.catalogue->satellites.at(0).name, c.first_name) << c.what;
  }

  // A folder where the user's file would be is not a catalogue of theirs.
  std::filesystem::create_directories(config + "/skyvane/satellites.txt");
  EXPECT_EQ(find_catalogue(data, config, std::nullopt).catalogue->source, installed);
  // remove takes away a folder only when it is empty, as this one is. While it stands, the user's
  // file can't be written at the same path.
  std::filesystem::remove(config + "/skyvane/satellites.txt");

  const std::string user = folder.write("config/skyvane/satellites.txt", "101W C,Ku Mine\n");
  const Case after[] = {
      {"the user's file", config, std::nullopt, user, "Mine"},
      {"a named file over it", config, named, named, "Named"},
  };
  for (const Case& c : after) {
    const CatalogueFound found = find_catalogue(data, c.config_home, c.named_file);
    ASSERT_TRUE(found.catalogue) << c.what << ": " << found.failure;
    EXPECT_EQ(found.catalogue->source, c.source) << c.what;
    EXPECT_EQ(found.catalogue->satellites.at(0).name, c.first_name) << c.what;
  }

  // Two fields that are easy to mix up: source is the path the catalogue was read from, origin is
  // the text of its "# Source:" line, here "my list".
  const CatalogueFound mine = find_catalogue(data, config, named);
  EXPECT_EQ(mine.catalogue->origin, "my list");
  ASSERT_TRUE(mine.catalogue->date);
  EXPECT_EQ(date_text(*mine.catalogue->date), "2026-01-02");
  EXPECT_TRUE(mine.problems.empty());
  EXPECT_EQ(mine.failure, "");
}

TEST(CatalogueFiles, WhatIsSaidWhenNotRead) {
  TempFolder folder("skyvane-catalogue");
  const std::string nowhere = folder.path.string() + "/nowhere";
  const CatalogueFound missing = find_catalogue(nowhere, std::nullopt, std::nullopt);
  EXPECT_FALSE(missing.catalogue);
  // Set when the installation's own file is the one that failed; the file with bad lines further
  // down leaves it false.
  EXPECT_TRUE(missing.installation_missing);
  EXPECT_EQ(missing.failure, "the installation's catalogue '" + nowhere +
                                 "/satellites/satellites.txt' cannot be read (No such file or directory): give "
                                 "--catalogue FILE or --catalogue 1990");

  const std::string bad = folder.write("bad.txt", "97W C One\n97Q Ku Two\n98W X Three\n");
  const CatalogueFound lines = read_catalogue_file(bad);
  EXPECT_FALSE(lines.catalogue);
  EXPECT_FALSE(lines.installation_missing);
  ASSERT_EQ(lines.problems.size(), 2u);
  EXPECT_EQ(lines.problems[0], bad + ":2: bad longitude '97Q' (97.0W, 61.5E or signed degrees east)");
  EXPECT_EQ(lines.problems[1], bad + ":3: bad band 'X' (C, Ku or C,Ku)");
  EXPECT_EQ(lines.failure, "the catalogue '" + bad + "' has 2 bad lines");

  // A named path that can't be read is the end of the search. The message speaks of the folder
  // given, not of the installation's file, which is missing under this data folder too.
  const CatalogueFound folder_named = find_catalogue(nowhere, std::nullopt, folder.path.string());
  EXPECT_FALSE(folder_named.catalogue);
  EXPECT_TRUE(folder_named.problems.empty());
  EXPECT_EQ(folder_named.failure, "cannot read the catalogue '" + folder.path.string() + "': a folder, not a file");
}

TEST(CatalogueFiles, BuiltIn) {
  const ChosenCatalogue built_in = built_in_catalogue();
  EXPECT_EQ(built_in.source, "built-in 1990");
  EXPECT_EQ(built_in.origin, "");
  EXPECT_FALSE(built_in.date);
  EXPECT_FALSE(built_in.satellites.empty());
}

}  // namespace
