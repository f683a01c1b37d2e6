// skyvane5 sky: its marks where angles puts the satellites (in the JSON, in
// the PNG's pixels and in the terminal's cells), a skyline that blocks two
// satellites of a known site, and the faults of a skyline file.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/skyvane_commands.h"
#include "skychart/sky_render.h"
#include "termpic/cell_drawing.h"
#include "tests/cli/command_run.h"
#include "tests/support/temp_folder.h"

namespace {

CommandOutcome skyvane(std::vector<std::string> words) {
  return run_in_process(run_skyvane_command_line, "skyvane5", std::move(words));
}

// Denver, and three satellites well apart on its arc.
const std::vector<std::string> denver{"--lat", "39.74", "--lon", "-104.99"};
// Alpha lies well east of Denver's meridian, Bravo about four degrees east of it and Charlie west
// of it, so the marks fall on both sides of south.
constexpr const char* three_satellites =
    "61.5W C Alpha\n"
    "101.0W C Bravo\n"
    "129.0W Ku Charlie\n";
// A wall from south to south-west 50 degrees high.
constexpr const char* wall = "# a wall\n0 2\n170 2\n171 50   # its east end\n240 50\n241 2\n";

// The first list is taken by value, so the shared lists stay as they are and calls can be nested:
// the command, then the site, then the options of one test.
std::vector<std::string> with(std::vector<std::string> words, const std::vector<std::string>& more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

struct Angles {
  double azimuth, elevation;
};

// Asks the angles command for the reference that sky is held against, keyed by name, so the names
// in a catalogue must differ. The declination of 0 keeps the magnetic model out of the run, and
// true azimuths do not depend on it.
std::map<std::string, Angles> angles_of(const std::string& catalogue, const std::vector<std::string>& more = {}) {
  const CommandOutcome run = skyvane(
      with(with({"angles"}, denver), with({"--catalogue", catalogue, "--declination", "0", "--format", "json"}, more)));
  // An ASSERT cannot stand in a function that returns a value, so a failure is noted here and the
  // function goes on.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::map<std::string, Angles> found;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  for (const auto& s : doc["satellites"]) {
    found[s["name"]] = {s["azimuth_true"].get<double>(), s["elevation"].get<double>()};
  }
  return found;
}

// Four bytes a pixel, rows from the top down with no padding. A width of 0 means the picture could
// not be read.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

Pixels read_png(const std::string& path) {
  Pixels pixels;
  png_image image{};
  // libpng wants the structure zeroed and its version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
  // The format must be chosen before the size is taken, since the size depends on it: 800 by 450
  // pixels at four bytes are 1,440,000 bytes. libpng converts whatever the file holds.
  image.format = PNG_FORMAT_RGBA;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgba.resize(PNG_IMAGE_SIZE(image));
  // The row stride of 0 means rows packed without gaps. Setting the width to 0 on failure makes
  // the caller's size check fail.
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) pixels.width = 0;
  return pixels;
}

TEST(SkyCommand, MarksStandWhereAnglesPutsTheSatellites) {
  TempFolder folder("skyvane-sky");
  const std::string catalogue = folder.write("three.txt", three_satellites);
  const std::string png = (folder.path / "sky.png").string();
  const auto expected = angles_of(catalogue);
  ASSERT_EQ(expected.size(), 3U);

  // One run gives both the JSON and the picture, so the two describe the same chart.
  const CommandOutcome run =
      skyvane(with(with({"sky"}, denver), {"--catalogue", catalogue, "--format", "json", "--png", png}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  const double first = doc["chart"]["azimuth_first"], span = doc["chart"]["azimuth_span"];
  // The top of the scale is not fixed by the test but read from the answer, and the heights below
  // are scaled by it.
  const double top = doc["chart"]["elevation_top"];
  EXPECT_EQ(first, 90.0) << "north of the equator the chart runs from east through south to west";
  EXPECT_EQ(span, 180.0);
  ASSERT_EQ(doc["satellites"].size(), 3U);
  EXPECT_GT(doc["arc"].size(), 100U);
  // The arc is drawn only where it is above the level horizon.
  for (const auto& arc_point : doc["arc"]) EXPECT_GE(arc_point["elevation"].get<double>(), 0.0);

  const Pixels picture = read_png(png);
  // The pixel index below counts 800 to a row, so another size must stop the test here.
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 450);
  for (const auto& s : doc["satellites"]) {
    const std::string name = s["name"];
    SCOPED_TRACE(name);
    // The JSON must agree with angles to a thousandth of a degree before the pixels are looked at.
    EXPECT_NEAR(s["azimuth"].get<double>(), expected.at(name).azimuth, 1e-3);
    EXPECT_NEAR(s["elevation"].get<double>(), expected.at(name).elevation, 1e-3);
    EXPECT_FALSE(s["blocked"].get<bool>());
    // The plot spans x 56 to 776 and y 396 (the level horizon) up to 44.
    const double x = 56 + (expected.at(name).azimuth - first) / span * 720;
    // Pixel rows count downwards, so the elevation is subtracted: half of the top gives 396 - 176
    // = 220. Likewise, due south at azimuth 180 gives x = 56 + 90 / 180 * 720 = 416, the middle of
    // the plot.
    const double y = 396 - expected.at(name).elevation / top * 352;
    double sum_x = 0, sum_y = 0;
    int count = 0;
    // The mark's centre is found as the mean position of the dark pixels around the expected
    // point. The plot keeps 24 pixels or more from the picture's edges, so this window of 11 by 11
    // stays inside it.
    for (int py = static_cast<int>(y) - 5; py <= static_cast<int>(y) + 5; ++py) {
      for (int px = static_cast<int>(x) - 5; px <= static_cast<int>(x) + 5; ++px) {
        // Leaves out the corners of the square, so the count covers a round patch.
        if (std::hypot(px - x, py - y) > 4.5) continue;
        const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(py) * 800 + px) * 4];
        // Dark means that red, green and blue are all low, so a strongly coloured pixel does not
        // count.
        if (p[0] < 60 && p[1] < 60 && p[2] < 60) {
          sum_x += px;
          sum_y += py;
          ++count;
        }
      }
    }
    // The patch holds about 63 pixels and more than 20 must be dark. This also keeps the divisions
    // below from dividing by zero.
    ASSERT_GT(count, 20) << "no mark at " << x << "," << y;
    EXPECT_LE(std::abs(sum_x / count - x), 1.0);
    EXPECT_LE(std::abs(sum_y / count - y), 1.0);
  }

  // In cells, each mark is in the cell of its angles: the chart's plot runs
  // from column 4 to columns - 2 and from row 2 to rows - 2.
  std::vector<SkyTarget> targets;
  for (const auto& s : doc["satellites"]) targets.push_back({s["name"], s["longitude"].get<float>()});
  // The chart is made directly, from the same satellites and with no skyline, because the
  // command's JSON does not give the cells.
  const SkyChart chart = make_sky_chart({39.74f, -104.99f, 0.0f}, targets, false, std::nullopt);
  SkyDrawing drawing{"t", {}};
  constexpr int columns = 80, rows = 22;
  const CellPicture cells = draw_cells(sky_scene(chart, columns, rows, drawing), columns, rows, CellStyle::braille);
  for (const auto& [name, angles] : expected) {
    // The plot is 74 columns wide and 18 rows high: due south falls at 4 + 90 / 180 * 74 = 41, and
    // an elevation of 0 at row 20.
    const double column = 4 + (angles.azimuth - first) / span * (columns - 6);
    const double row = (rows - 2) - angles.elevation / top * (rows - 4);
    // Cutting off the fractions gives the cell that holds the point; the cells lie row after row
    // in one list.
    const auto& glyph =
        cells.cells[static_cast<std::size_t>(static_cast<int>(row) * columns + static_cast<int>(column))].glyph;
    EXPECT_EQ(glyph, "\u25cf") << name << " not within half a cell of column " << column << ", row " << row;
  }
}

// The terminal's chart, standing in for it: drawn in cells as the terminal
// would, with what it left unnamed kept.
struct StandInTerminal {
  // The function is called without an object, so what goes in and comes out is kept in statics. A
  // test sets the status before its run and reads the unnamed after it; both keep their values
  // until the next run.
  static inline int status = 0;
  static inline std::vector<std::string> unnamed;
  static int show(const SkyChart& chart, SkyDrawing& drawing, std::ostream& err, const std::string&) {
    // Drawn for its effect on the drawing, which gathers the names that found no room; the picture
    // itself is not used.
    sky_scene(chart, 80, 22, drawing);
    unnamed = drawing.unnamed;
    // This marker shows where the chart stood among the lines on standard error.
    err << "[the chart]\n";
    return status;
  }
};

TEST(SkyCommand, InTheTerminalTheUnnamedAndTheCatalogueAgeComeAfterTheChart) {
  CommandSetting terminal;
  terminal.show_sky = StandInTerminal::show;
  // The date is that of the installed catalogue and has to change here when that file is renewed.
  const std::string age_notice =
      "skyvane5 sky: the catalogue " + std::string(SKYVANE_SOURCE_DATA) +
      "/satellites/satellites.txt is of 2019-09-25, more than two years old: 'skyvane5 catalogue update FILE' "
      "brings it up to date from the element sets of geostationary objects in FILE\n";

  // The installed catalogue from Denver: too many names for 80 columns.
  StandInTerminal::status = 0;
  const CommandOutcome shown = run_in_process(run_skyvane_command_line, "skyvane5", with({"sky"}, denver), terminal);
  EXPECT_EQ(shown.status, 0);
  // With no name left out, the list below would be tested on nothing.
  ASSERT_FALSE(StandInTerminal::unnamed.empty());
  std::string listed = "Not named for want of room:";
  for (std::size_t k = 0; k < StandInTerminal::unnamed.size(); ++k) {
    listed += (k == 0 ? " " : ", ") + StandInTerminal::unnamed[k];
  }
  // The names go to standard output in the order in which the drawing gathered them, while the age
  // goes to standard error after the chart.
  EXPECT_EQ(shown.out, listed + "\n");
  EXPECT_EQ(shown.err, "[the chart]\n" + age_notice);

  // A chart that ends without a key says nothing under it, but the age still.
  StandInTerminal::status = 1;
  const CommandOutcome broken = run_in_process(run_skyvane_command_line, "skyvane5", with({"sky"}, denver), terminal);
  // The chart's status becomes the command's own, and the list of names is dropped with it.
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  EXPECT_EQ(broken.err, "[the chart]\n" + age_notice);

  // Three satellites far apart are all named; a file of no date is of no age.
  const TempFolder folder("skyvane-sky");
  const std::string catalogue = folder.write("three.txt", three_satellites);
  StandInTerminal::status = 0;
  const CommandOutcome few = run_in_process(run_skyvane_command_line, "skyvane5",
                                            with(with({"sky"}, denver), {"--catalogue", catalogue}), terminal);
  EXPECT_EQ(few.status, 0);
  EXPECT_TRUE(StandInTerminal::unnamed.empty());
  EXPECT_EQ(few.out, "");
  EXPECT_EQ(few.err, "[the chart]\n");
}

TEST(SkyCommand, ASkylineBlocksTheSatellitesBehindIt) {
  TempFolder folder("skyvane-sky");
  const std::string catalogue = folder.write("three.txt", three_satellites);
  const std::string skyline = folder.write("wall.txt", wall);
  const CommandOutcome run =
      skyvane(with(with({"sky"}, denver), {"--catalogue", catalogue, "--horizon", skyline, "--format", "json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, bool> blocked;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  for (const auto& s : doc["satellites"]) blocked[s["name"]] = s["blocked"];
  // Bravo stands near azimuth 174 and elevation 44, Charlie near 215 and 38, both behind the part
  // of the wall that is 50 high. Alpha, near 124 and 26, has 2 degrees of wall before it.
  EXPECT_EQ(blocked, (std::map<std::string, bool>{{"Alpha", false}, {"Bravo", true}, {"Charlie", true}}));

  // angles: clear is the elevation above the wall less half the beam of a
  // 1.8 m dish: 35 wavelengths over the diameter, at 4 GHz for C and 12 GHz for Ku.
  const auto expected = angles_of(catalogue);
  const CommandOutcome clear =
      skyvane(with(with({"angles"}, denver), {"--catalogue", catalogue, "--declination", "0", "--horizon", skyline,
                                              "--dish-diameter", "1.8", "--format", "json"}));
  ASSERT_EQ(clear.status, 0) << clear.err;
  // At 4 GHz the wave is about 0.075 m long, so half the beam is 35 * 0.075 / 1.8, near 1.46
  // degrees. At 12 GHz it is a third of that, near 0.49.
  const double c_half = 35 * (299792458.0 / 4e9) / 1.8;
  const double ku_half = 35 * (299792458.0 / 12e9) / 1.8;
  const nlohmann::json clear_doc = nlohmann::json::parse(clear.out);
  for (const auto& s : clear_doc["satellites"]) {
    const std::string name = s["name"];
    const double wall_there = name == "Alpha" ? 2.0 : 50.0;
    const double half = name == "Charlie" ? ku_half : c_half;
    // For Bravo this is about 44 - 50 - 1.5, so near -7.5: a negative figure tells how far the
    // wall reaches into the beam.
    EXPECT_NEAR(s["clear"].get<double>(), expected.at(name).elevation - wall_there - half, 1e-3) << name;
    // The two commands must agree: what sky calls blocked has less than nothing clear in angles.
    EXPECT_EQ(s["clear"].get<double>() < 0, blocked[name]) << name;
  }
  // Without --horizon the answer has no clear.
  const CommandOutcome plain = skyvane(with(with({"angles"}, denver), {"--catalogue", catalogue, "--format", "csv"}));
  // The heading is part of the csv text searched, so even an empty column would be found.
  EXPECT_EQ(plain.out.find("clear"), std::string::npos);
}

TEST(SkyCommand, ABadSkylineIsNamedByFileAndLine) {
  TempFolder folder("skyvane-sky");
  struct Case {
    const char* text;
    const char* where_and_why;
  };
  // A file without any point is told at its last line, here 2. In the last case 0 and 360 are the
  // same direction, so the azimuth counts as given twice although the numbers differ.
  const Case cases[] = {
      {"90 5\n100 x\n", ":2: wants two numbers, azimuth and elevation in degrees"},
      {"# only a comment\n\n", ":2: no azimuth and elevation in the file"},
      {"90 5 7\n", ":1: wants two numbers, azimuth and elevation in degrees"},
      {"90 5\n361 4\n", ":2: azimuth outside 0 to 360"},
      {"10 91\n", ":1: elevation outside -90 to 90"},
      {"0 5\n360 6\n", ":2: azimuth given twice"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.write("bad.txt", c.text);
    // Both commands take a skyline and must tell its faults in the same words, each under its own
    // name.
    for (const char* command : {"sky", "angles"}) {
      const CommandOutcome run =
          skyvane(with(with({command}, denver), {"--catalogue", "1990", "--horizon", path, "--format", "json"}));
      EXPECT_EQ(run.status, 2) << c.text;
      EXPECT_EQ(run.err, std::string("skyvane5 ") + command + ": " + path + c.where_and_why + "\n");
      EXPECT_EQ(run.out, "");
    }
  }
  const CommandOutcome missing = skyvane(with(with({"sky"}, denver), {"--horizon", "/nonexistent/skyline"}));
  EXPECT_EQ(missing.status, 2);
}

TEST(SkyCommand, TheSkylineIsStraightBetweenItsPointsAndRoundTheNorth) {
  // The points are not in order of azimuth, and a comment may follow the numbers on a line.
  const HorizonReading reading = read_horizon("350 10\n10 30\n180 0 # south\n");
  ASSERT_TRUE(reading.profile);
  // From 350 to 10 the skyline passes over north in 20 degrees, rising from 10 to 30, so 0 and 360
  // both give 20. On the long way down, 95 is 85 of the 170 degrees from 10 to 180, which gives
  // 15.
  const struct {
    double azimuth, elevation;
  } cases[] = {{350, 10}, {0, 20}, {360, 20}, {5, 25}, {95, 15}, {180, 0}, {265, 5}, {10, 30}};
  for (const auto& c : cases)
    EXPECT_NEAR(horizon_elevation(*reading.profile, c.azimuth), c.elevation, 1e-9) << c.azimuth;
}

}  // namespace
