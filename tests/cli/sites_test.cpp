// Many sites in one run: a file of "LAT LON [HEIGHT] [NAME]" lines gives one
// table, each row the site's columns and then what the command gives for that
// site alone; a bad line is FILE:LINE, status 2 and no answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/skyvane_commands.h"
#include "tests/cli/command_run.h"

namespace {

CommandOutcome skyvane(std::vector<std::string> words) {
  return run_in_process(run_skyvane_command_line, "skyvane5", std::move(words));
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Holds a sites file on disk for as long as the object lives. The destructor removes it, so the
// object must outlast the last run that reads its path.
struct SitesFile {
  std::string path;
  explicit SitesFile(const std::string& text) {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyvane-sites-XXXXXX").string();
    // The X's are replaced in place and the file is created under that name, so tests running at
    // the same time do not share one.
    const int fd = mkstemp(pattern.data());
    // An ASSERT cannot be used in a constructor, as it returns from the function it stands in.
    EXPECT_GE(fd, 0);
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // command reads it.
    std::ofstream(pattern) << text;
    path = pattern;
  }
  ~SitesFile() { std::filesystem::remove(path); }
};

// The last site has no name, and its latitude is 39 + 44/60 + 24/3600 = 39.74 degrees.
const char* three_sites =
    "# installers' sites\n"
    "40.5N 100W Home\n"
    "\n"
    "-33.9  151.2  58   Sydney office   # on the roof\n"
    "39:44:24N -104.99 1609\n";

TEST(Sites, AnglesRowsAreEachSitesOwnAfterItsColumns) {
  const SitesFile file(three_sites);
  const CommandOutcome many = skyvane({"angles", "--sites", file.path, "--catalogue", "1990", "--band", "ku", "--date",
                                       "2026-03-01", "--format", "csv"});
  ASSERT_EQ(many.status, 0) << many.err;
  const auto rows = lines_of(many.out);
  // One heading, then 22 satellites for each of the three sites: 67 lines.
  ASSERT_EQ(rows.size(), 1u + 3 * 22);
  EXPECT_EQ(rows[0],
            "site,site_latitude,site_longitude,site_height_m,declination,name,longitude,band,elevation,azimuth_true,"
            "azimuth_magnetic,skew,visible,inclined,elevation_min,elevation_max,azimuth_min,azimuth_max");
  struct Site {
    std::vector<std::string> where;
    std::string columns;  // the site's own columns, as the row begins
  };
  const Site sites[] = {
      {{"--lat", "40.5N", "--lon", "100W"}, "Home,40.5000,-100.0000,0.0,"},
      {{"--lat", "-33.9", "--lon", "151.2", "--height", "58"}, "Sydney office,-33.9000,151.2000,58.0,"},
      {{"--lat", "39:44:24N", "--lon", "-104.99", "--height", "1609"}, ",39.7400,-104.9900,1609.0,"}};
  for (std::size_t s = 0; s < 3; ++s) {
    std::vector<std::string> words = {"angles", "--catalogue", "1990",     "--band", "ku",
                                      "--date", "2026-03-01",  "--format", "csv"};
    words.insert(words.end(), sites[s].where.begin(), sites[s].where.end());
    const auto alone = lines_of(skyvane(words).out);
    // Word 8 is the value of --format. The site's words were added behind it, so the index holds
    // for all three sites.
    words[8] = "json";
    ASSERT_EQ(alone.size(), 23u);
    // The declination the site alone was given, as its json tells it.
    const CommandOutcome json = skyvane(words);
    const std::size_t at = json.out.find("\"degrees\": ");
    ASSERT_NE(at, std::string::npos);
    // The number is cut out as text, 11 characters on from the start of its key, so its digits
    // stay just as printed for the comparison with the csv.
    const std::string declination = json.out.substr(at + 11, json.out.find(',', at) - at - 11);
    for (std::size_t i = 1; i < alone.size(); ++i) {
      // Both tables begin with a heading, so i starts at 1. For Sydney, s = 1, the first satellite
      // is row 1 * 22 + 1 = 23.
      EXPECT_EQ(rows[s * 22 + i], sites[s].columns + declination + "," + alone[i]);
    }
  }
}

TEST(Sites, DeclinationGivesOneRowASite) {
  const SitesFile file(three_sites);
  const CommandOutcome many = skyvane({"declination", "--sites", file.path, "--date", "2026-06-01", "--format", "csv"});
  ASSERT_EQ(many.status, 0) << many.err;
  const auto rows = lines_of(many.out);
  // The heading and three sites in the order of the file, which makes row 3 Denver.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0],
            "site,site_latitude,site_longitude,site_height_m,declination,declination_change,inclination,"
            "horizontal_intensity,total_intensity");
  // Denver alone: the README's figures, with the yearly change between.
  EXPECT_EQ(rows[3].substr(0, 32), ",39.7400,-104.9900,1609.0,7.51,-");
  EXPECT_EQ(rows[3].substr(rows[3].size() - 18), ",65.85,20858,50992");
  const CommandOutcome text = skyvane({"declination", "--sites", file.path, "--date", "2026-06-01"});
  EXPECT_EQ(lines_of(text.out)[0], "Date  2026-06-01 (IGRF-14)");
  const std::string denver = lines_of(text.out)[5];
  EXPECT_EQ(denver.substr(0, denver.find("E") + 1),
            "               39.7400\u00b0 N  104.9900\u00b0 W  1609 m      7.51\u00b0 E");
  // Counted in bytes: the degree sign takes two in UTF-8, so these 29 bytes show as 28 characters.
  EXPECT_EQ(denver.substr(denver.size() - 29), "65.85\u00b0    20858 nT  50992 nT");
}

TEST(Sites, BadLinesAreNamedAndNothingIsAnswered) {
  const SitesFile file(
      "40 -100 fine\n"
      "95 0 too far north\n"
      "40\n"
      "40 200W\n"
      "40 -100 99999 too high\n"
      "40 -100 1e3 exponent is a name\n"
      "\x1b]0;x\x07 0\n");
  const CommandOutcome run = skyvane({"declination", "--sites", file.path, "--date", "2026-06-01"});
  EXPECT_EQ(run.status, 2);
  // The good lines get no answer either, so a partial table cannot pass for the whole.
  EXPECT_EQ(run.out, "");
  const std::string at = "skyvane5 declination: " + file.path + ":";
  EXPECT_EQ(run.err, at + "2: bad latitude '95' (degrees north: 40.5, -33.9, 40.5N, 40:30:15N)\n" + at +
                         "3: no longitude after the latitude\n" + at +
                         "4: bad longitude '200W' (degrees east: -100.25, 100.25W, 100:15W)\n" + at +
                         "5: bad height '99999' (metres, -1000 to 20000)\n" + at +
                         "7: bad latitude '\\x1b]0;x\\x07' (degrees north: 40.5, -33.9, 40.5N, 40:30:15N)\n"
                         "skyvane5 declination: the sites '" +
                         file.path + "' have 5 bad lines: nothing answered\n");
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const Case cases[] = {
      {{"angles", "--sites", file.path, "--lat", "40"}, "--sites and --lat or --lon cannot be given together"},
      {{"angles", "--sites", "/nonexistent"}, "cannot read the sites '/nonexistent': No such file or directory"},
      {{"declination", "--sites", ""}, "bad value for --sites: '' (a file, or - for standard input)"},
  };
  for (const Case& c : cases) {
    const CommandOutcome refused = skyvane(c.words);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    // These are refused before any site is read, so the message names no line.
    EXPECT_EQ(refused.err, "skyvane5 " + c.words[0] + ": " + c.message + "\n");
  }
  // A file of comments and blank lines is an error, not a table with a heading and no rows.
  const SitesFile empty("# nothing\n\n");
  EXPECT_EQ(skyvane({"angles", "--sites", empty.path}).err,
            "skyvane5 angles: the sites '" + empty.path + "' hold no site\n");
}

}  // namespace
