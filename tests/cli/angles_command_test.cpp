/*
 * Runs the angles command inside the test process and judges it by exit status, standard output
 * and error text. Each test passes a command line through skyvane(), then parses the JSON or
 * splits the text into lines. reference_angles works out elevation, azimuth and skew separately,
 * so the command's geometry is not checked against itself. The remaining tests cover the three
 * output formats, the source of the declination, the daily range of inclined satellites, the
 * choice of catalogue and the errors when one can't be used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "catalogue/satellite_list.h"
#include "cli/skyvane_commands.h"
#include "pointing/site_geometry.h"
#include "tests/cli/command_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The look angles worked out here on their own, in double, from the WGS-84
// figure and the orbit's radius: the site's position and its east, north and
// up, the line of sight to the satellite, and the skew as the turn about that
// line from the site's vertical to the earth's axis, clockwise as seen from
// behind the dish.
struct Reference {
  // All in degrees; the azimuth runs from true north, 0 to 360.
  double elevation, azimuth, skew;
};

Reference reference_angles(double lat_deg, double lon_deg, double height_m, double satellite_lon_deg) {
  const double pi = std::acos(-1.0);
  // Lengths are in kilometres, which is why the height is divided by 1000 below. e2 is the
  // ellipsoid's squared eccentricity, derived from its flattening f.
  const double a = 6378.137, f = 1.0 / 298.257223563, e2 = f * (2 - f), orbit = 42164.17;
  const double lat = lat_deg * pi / 180, lon = lon_deg * pi / 180, sat = satellite_lon_deg * pi / 180;
  // The ellipsoid's radius of curvature across the meridian. It stretches from the surface to the
  // earth's axis along the vertical; the factor 1 - e2 in the site's third coordinate accounts for
  // the flattening.
  const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
  const double h = height_m / 1000;
  const double site[3] = {(n + h) * std::cos(lat) * std::cos(lon), (n + h) * std::cos(lat) * std::sin(lon),
                          (n * (1 - e2) + h) * std::sin(lat)};
  // The satellite is over the equator, so its own third coordinate is 0 and only the site's is
  // left, negated.
  const double d[3] = {orbit * std::cos(sat) - site[0], orbit * std::sin(sat) - site[1], -site[2]};
  const double east[3] = {-std::sin(lon), std::cos(lon), 0};
  const double north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  const double up[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
  auto dot = [](const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; };
  const double range = std::sqrt(dot(d, d));
  const double los[3] = {d[0] / range, d[1] / range, d[2] / range};
  Reference r{};
  r.elevation = std::asin(dot(los, up)) * 180 / pi;
  // With east as the first argument the angle grows clockwise from north: due east gives 90.
  // Adding 360 before the remainder brings west, -90, to 270.
  r.azimuth = std::fmod(std::atan2(dot(los, east), dot(los, north)) * 180 / pi + 360, 360);
  // Both directions with their part along the line of sight taken away.
  const double axis[3] = {0, 0, 1};
  double u[3], z[3];
  // What remains of each vector is square to the line of sight, so the angle between the two is a
  // pure turn about that line.
  for (int i = 0; i < 3; ++i) {
    u[i] = up[i] - dot(up, los) * los[i];
    z[i] = axis[i] - dot(axis, los) * los[i];
  }
  // The satellite's vertical points either way along the axis: take the one nearer the site's vertical.
  if (dot(u, z) < 0) {
    for (double& c : z) c = -c;
  }
  // The cross product lies along the line of sight. Its sign tells the way of the turn: positive
  // is clockwise when looking from the dish towards the satellite.
  const double cross[3] = {u[1] * z[2] - u[2] * z[1], u[2] * z[0] - u[0] * z[2], u[0] * z[1] - u[1] * z[0]};
  // Both arguments carry the same factor, the product of the two lengths, so u and z need no
  // scaling to unit length. The second is not negative after the flip above, which keeps the skew
  // within -90 to 90.
  r.skew = std::atan2(dot(cross, los), dot(u, z)) * 180 / pi;
  return r;
}

CommandOutcome skyvane(std::vector<std::string> words, const CommandSetting& setting = {}) {
  return run_in_process(run_skyvane_command_line, "skyvane5", std::move(words), setting);
}

// The newline at the end of the text adds no empty line, so the size is the number of lines
// printed.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(AnglesCommand, JsonHoldsEveryFieldAndTheGeometry) {
  const CommandOutcome run = skyvane(
      {"angles", "--lat", "35N", "--lon", "100W", "--catalogue", "1990", "--declination", "-4.5", "--format=json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_DOUBLE_EQ(doc["site"]["latitude"].get<double>(), 35.0);
  EXPECT_DOUBLE_EQ(doc["site"]["longitude"].get<double>(), -100.0);
  EXPECT_DOUBLE_EQ(doc["site"]["height_m"].get<double>(), 0.0);
  EXPECT_EQ(doc["date"], "2026-03-01");  // the day the test calls today
  EXPECT_DOUBLE_EQ(doc["declination"]["degrees"].get<double>(), -4.5);
  EXPECT_EQ(doc["declination"]["source"], "given");
  EXPECT_DOUBLE_EQ(doc["dish_offset"].get<double>(), 5.7);  // the table's row for 35 degrees
  EXPECT_NEAR(doc["polar_mount"]["axis_elevation"].get<double>(), 35.0, 1e-4);
  EXPECT_NEAR(doc["polar_mount"]["declination_angle"].get<double>(), 5.6253,
              2e-4);  // on the ellipsoid, worked out apart
  const auto& satellites = doc["satellites"];
  // Satellites below the horizon are listed too, so the count is that of the whole catalogue.
  ASSERT_EQ(satellites.size(), catalogue_of_1990().size());
  for (const auto& s : satellites) {
    // Adds the satellite's JSON to any failure in this pass, which would otherwise not say which
    // one it was.
    SCOPED_TRACE(s.dump());
    const double lon = s["longitude"].get<double>();
    const Reference p = reference_angles(35.0, -100.0, 0.0, lon);
    // Within the single precision the angles are stored in, and the four decimals written.
    EXPECT_NEAR(s["elevation"].get<double>(), p.elevation, 2e-4);
    EXPECT_NEAR(s["azimuth_true"].get<double>(), p.azimuth, 2e-4);
    EXPECT_NEAR(s["skew"].get<double>(), p.skew, 2e-4);
    // Magnetic = true - east declination: 4.5 degrees west adds 4.5.
    EXPECT_NEAR(std::fmod(s["azimuth_true"].get<double>() + 4.5, 360.0), s["azimuth_magnetic"].get<double>(), 1e-3);
    // Visible means above the geometric horizon, at 0 degrees, by the reference's own elevation
    // and not by the one printed.
    EXPECT_EQ(s["visible"].get<bool>(), p.elevation > 0);
    EXPECT_FALSE(s["inclined"].get<bool>());
    EXPECT_TRUE(s["band"] == "C" || s["band"] == "Ku" || s["band"] == "C,Ku");
    EXPECT_TRUE(s["name"].is_string());
  }
}

TEST(AnglesCommand, DeclinationFromTheFieldModelByDate) {
  // Denver: the IGRF-14 declination is near 7.5 degrees east in 2026.
  const CommandOutcome run = skyvane({"angles", "--lat", "39.74", "--lon", "-104.99", "--height", "1609", "--date",
                                      "2026-06-01", "--catalogue", "1990", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["declination"]["source"], "IGRF-14");
  EXPECT_EQ(doc["date"], "2026-06-01");
  // The bounds are wide on purpose: they catch a wrong sign or a model that isn't used. The loop
  // then ties each magnetic azimuth to the declination printed.
  const double d = doc["declination"]["degrees"].get<double>();
  EXPECT_GT(d, 6.5);
  EXPECT_LT(d, 8.5);
  for (const auto& s : doc["satellites"]) {
    // East declination is taken away, so a true azimuth smaller than d falls below zero and has to
    // wrap: 3 - 7.5 becomes 355.5.
    double magnetic = s["azimuth_true"].get<double>() - d;
    if (magnetic < 0) magnetic += 360;
    EXPECT_NEAR(s["azimuth_magnetic"].get<double>(), magnetic, 0.006);  // d has two decimals in the document
  }
}

TEST(AnglesCommand, CsvHeaderAndOneRowPerSatellite) {
  const CommandOutcome run =
      skyvane({"angles", "--lat", "-33.9", "--lon", "151.2", "--catalogue", "1990", "--band", "ku", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = lines_of(run.out);
  // One header and the 22 satellites of the 1990 list that carry Ku.
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0],
            "name,longitude,band,elevation,azimuth_true,azimuth_magnetic,skew,visible,inclined,elevation_min,"
            "elevation_max,azimuth_min,azimuth_max");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Satellites on both bands pass the Ku filter as well; their band field holds a comma and is
    // therefore quoted.
    EXPECT_TRUE(lines[i].find(",Ku,") != std::string::npos || lines[i].find(",\"C,Ku\",") != std::string::npos)
        << lines[i];
    // Sydney sees none of the satellites over the Americas.
    EXPECT_NE(lines[i].find(",false,false"), std::string::npos) << lines[i];
  }
}

TEST(AnglesCommand, TextNamesTheSiteTheDeclinationAndEverySatellite) {
  const CommandOutcome run =
      skyvane({"angles", "--lat", "40:30:00N", "--lon", "100W", "--catalogue", "1990", "--declination", "7.25E"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = lines_of(run.out);
  // Must come before the lines are indexed, the last of them at 7.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Site         40.5000\u00b0 N, 100.0000\u00b0 W, 0 m above the WGS-84 ellipsoid");
  EXPECT_EQ(lines[2], "Declination  7.25\u00b0 E (given)");
  EXPECT_EQ(lines[3], "Dish offset  6.30\u00b0");
  EXPECT_EQ(lines[4].rfind("Polar mount  axis elevation 40.50\u00b0, declination angle ", 0), 0u);
  EXPECT_EQ(lines[5], "Catalogue    built-in 1990, 38 satellites");
  EXPECT_EQ(lines[7].rfind("SATELLITE", 0), 0u);
  // Eight lines up to and including the column headings, then one for each satellite.
  EXPECT_EQ(lines.size(), 8u + 38u);
}

TEST(AnglesCommand, InclinedSatellitesAreMarked) {
  TempFolder folder("skyvane-cli");
  const std::string file = folder.write("mine.txt", "97W Ku Galaxy 19\n61.5W Ku i=3.1 Wanderer\n");
  const CommandOutcome run =
      skyvane({"angles", "--lat", "35", "--lon", "-100", "--declination", "0", "--catalogue", file, "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 3u);
  // Splits at every comma and knows nothing of quotes. That is enough here because both satellites
  // carry Ku alone; a "C,Ku" field would be cut in two.
  auto fields_of = [](const std::string& line) {
    // Starts with one empty field, so a line with 12 commas gives 13 fields even when the last
    // four are empty.
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back().push_back(c);
      }
    }
    return fields;
  };
  const auto steady = fields_of(lines[1]);
  const auto wanderer = fields_of(lines[2]);
  ASSERT_EQ(steady.size(), 13u) << lines[1];
  ASSERT_EQ(wanderer.size(), 13u) << lines[2];
  EXPECT_EQ(steady[8], "false");
  // Joined into one string, which is empty only if all four fields are.
  EXPECT_EQ(steady[9] + steady[10] + steady[11] + steady[12], "");  // no daily range
  EXPECT_EQ(wanderer[0], "Wanderer");
  EXPECT_EQ(wanderer[8], "true");
  // Its day's range holds where it stands on average.
  const double elevation = std::stod(wanderer[3]), azimuth = std::stod(wanderer[4]);
  EXPECT_LT(std::stod(wanderer[9]), elevation);
  EXPECT_GT(std::stod(wanderer[10]), elevation);
  EXPECT_LT(std::stod(wanderer[11]), azimuth);
  EXPECT_GT(std::stod(wanderer[12]), azimuth);
}

// The stages share one folder and one setting, each adding to the last: the installation's file,
// the user's file over it, then the option over both, and at the end no usable file.
TEST(AnglesCommand, CatalogueChoice) {
  TempFolder folder("skyvane-cli");
  const std::vector<std::string> ask = {"angles",        "--lat", "35",       "--lon", "-100",
                                        "--declination", "0",     "--format", "json"};
  // No user file: the installation's current catalogue.
  CommandSetting setting;
  setting.config_home = folder.path.string();
  CommandOutcome run = skyvane(ask, setting);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["catalogue"],
            std::string(SKYVANE_SOURCE_DATA) + "/satellites/satellites.txt");
  EXPECT_GT(nlohmann::json::parse(run.out)["satellites"].size(), 100u);
  // A user file in the configuration folder is taken over it...
  const std::string user = folder.write("skyvane/satellites.txt", "# mine\n97W Ku Only One\n");
  run = skyvane(ask, setting);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["catalogue"], user);
  EXPECT_EQ(nlohmann::json::parse(run.out)["satellites"].size(), 1u);
  // ...and --catalogue over both.
  auto with_1990 = ask;
  with_1990.insert(with_1990.end(), {"--catalogue", "1990"});
  run = skyvane(with_1990, setting);
  EXPECT_EQ(nlohmann::json::parse(run.out)["catalogue"], "built-in 1990");
  // An installation without its catalogue says so.
  setting.config_home.reset();
  // The user's folder was taken out of the setting just before; its file would otherwise be found
  // first and the missing installation never noticed.
  setting.data_folder = folder.path.string() + "/nowhere";
  run = skyvane(ask, setting);
  // Status 1 is for a catalogue that can't be read; one with bad lines ends with 2, as the next
  // test shows. Standard output stays empty both times, so no partial result is passed on.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "skyvane5 angles: the installation's catalogue '" + folder.path.string() +
                         "/nowhere/satellites/satellites.txt' cannot be read (No such file or directory): give "
                         "--catalogue FILE or --catalogue 1990\n");
}

TEST(AnglesCommand, BadCatalogueLinesAreReportedByNumber) {
  TempFolder folder("skyvane-cli");
  const std::string file =
      folder.write("bad.txt", "# two bad lines\n97W C,Ku Galaxy 19\n97Q Ku Nowhere\n\n99W Ku GALAXY 19\n");
  const CommandOutcome run = skyvane({"angles", "--lat", "35", "--lon", "-100", "--catalogue", file});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "skyvane5 angles: " + file + ":3: bad longitude '97Q' (97.0W, 61.5E or signed degrees east)\n" +
                         "skyvane5 angles: " + file + ":5: duplicate of line 2: GALAXY 19\n" +
                         "skyvane5 angles: the catalogue '" + file + "' has 2 bad lines\n");
}

}  // namespace
