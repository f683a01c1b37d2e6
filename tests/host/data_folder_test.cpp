// The data folder of an installation: beside the folder of its programs.
#include "host/data_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

TEST(DataFolder, IsShareSkyvaneBesideTheProgramsFolder) {
  // The last part of the path gives way to share/skyvane: a trailing slash adds no part,
  // bin/../bin counts as bin, the root is its own parent, and an empty path stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin", "/usr/share/skyvane"},
      {"/opt/sky vane/bin", "/opt/sky vane/share/skyvane"},
      {"/opt/sv/bin/", "/opt/sv/share/skyvane"},
      {"/home/me/build/bin/../bin", "/home/me/build/share/skyvane"},
      {"/bin", "/share/skyvane"},
      {"/", "/share/skyvane"},
      {"", ""},
  };
  for (auto [programs, data] : cases) EXPECT_EQ(data_folder_for(programs), data) << programs;
}

TEST(DataFolder, OfThisProgramIsBesideItsOwnFolderWhereverItIsStarted) {
  char own[4096];
  ssize_t length = readlink("/proc/self/exe", own, sizeof own - 1);
  ASSERT_GT(length, 0);
  std::string path(own, static_cast<std::size_t>(length));
  std::string folder = path.substr(0, path.rfind('/'));
  EXPECT_EQ(running_program_folder(), folder);
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // Starting from another folder would expose a path worked out from the current one; the old
  // folder is restored before the result is checked.
  ASSERT_EQ(chdir("/"), 0);
  std::string data = data_folder();
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(data, data_folder_for(folder));
}
