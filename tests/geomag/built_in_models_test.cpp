/*
 * Checks the compiled-in field models from two sides: against the texts they were made from, and
 * against known or separately computed field values. The first test parses each shipped text
 * afresh and compares the tables exactly. The others evaluate the models at chosen sites and dates
 * and compare the elements, the components and the yearly rates with one another or with a
 * published table. The data folder and the table's path come from the macros GEOMAG_DATA_DIR and
 * GEOMAG_WMM_TABLE, which the build must define.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "geomag/built_in_models.h"
#include "geomag/model_text.h"

namespace {

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty text, which the parser refuses, so the test stops at its check of parsed.error.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// std::span has no ==, so both sides are copied into vectors, which compare by length and element.
// T is deduced, so the argument must already be a span of const elements.
template <typename T>
std::vector<T> as_vector(std::span<const T> values) {
  return {values.begin(), values.end()};
}

// The tables made at build time hold what the shipped texts say, to the bit.
TEST(BuiltInModels, HoldTheShippedTextsExactly) {
  struct Case {
    const char* key;
    const char* file;
    const char* name;
    double first, last;
    int degree;
  };
  const Case cases[] = {
      {"igrf14", "IGRF14.shc", "IGRF-14", 1900.0, 2030.0, 13},
      {"wmm2025", "WMM2025.COF", "WMM2025", 2025.0, 2030.0, 12},
  };
  for (const Case& c : cases) {
    const FieldModel* built_in = built_in_model(c.key);
    // An ASSERT, not an EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(built_in, nullptr) << c.key;
    const ParsedModel parsed = parse_model_text(read_text(std::string(GEOMAG_DATA_DIR) + "/" + c.file));
    ASSERT_EQ(parsed.error, "") << c.file;
    EXPECT_STREQ(model_name(*built_in), c.name);
    EXPECT_EQ(model_first_year(*built_in), c.first) << c.key;
    EXPECT_EQ(model_last_year(*built_in), c.last) << c.key;
    EXPECT_EQ(built_in->max_degree, c.degree) << c.key;
    // Exact equality without a tolerance: a value rounded differently while the tables were made
    // must fail here.
    EXPECT_EQ(as_vector(built_in->years), as_vector(parsed.model.years)) << c.key;
    EXPECT_EQ(as_vector(built_in->g), as_vector(parsed.model.g)) << c.key;
    EXPECT_EQ(as_vector(built_in->h), as_vector(parsed.model.h)) << c.key;
    EXPECT_EQ(as_vector(built_in->column_degree), as_vector(parsed.model.column_degree)) << c.key;
  }
  // Keys match whole and with their case: neither capitals nor the beginning of a key finds a
  // model, and an unknown key gives null.
  EXPECT_EQ(built_in_model("IGRF14"), nullptr);
  EXPECT_EQ(built_in_model("wmm"), nullptr);
  EXPECT_EQ(built_in_model(""), nullptr);
}

// The published test values of WMM2025: date, height km, geodetic latitude and
// longitude, then X Y Z H F I D, grid variation, and the yearly changes
// Xdot Ydot Zdot Hdot Fdot Idot Ddot.
TEST(BuiltInModels, TheWorldModelMeetsItsPublishedTestValues) {
  std::ifstream in(GEOMAG_WMM_TABLE);
  ASSERT_TRUE(in) << GEOMAG_WMM_TABLE;
  std::string line;
  int points = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    double year, height, latitude, longitude, x, y, z, h, f, inclination, declination;
    // Read as text so that an entry that is no number does not stop the extraction of the columns
    // after it. The value is not compared.
    std::string grid;
    double x_dot, y_dot, z_dot, h_dot, f_dot, i_dot, d_dot;
    ASSERT_TRUE(fields >> year >> height >> latitude >> longitude >> x >> y >> z >> h >> f >> inclination >>
                declination >> grid >> x_dot >> y_dot >> z_dot >> h_dot >> f_dot >> i_dot >> d_dot)
        << line;
    // The table gives the height before latitude and longitude, while the site takes it last.
    const GeodeticSite site{latitude, longitude, height};
    const FieldResult result = evaluate_field(wmm2025_model(), site, year);
    ASSERT_EQ(result.status, FieldStatus::ok) << line;
    const FieldElements& e = result.elements;
    // The tolerances are absolute: 0.01 degree for angles and, below, 1 nT for field strengths and
    // 0.1 nT a year for their rates.
    EXPECT_NEAR(e.declination_deg, declination, 0.01) << line;
    EXPECT_NEAR(e.inclination_deg, inclination, 0.01) << line;
    EXPECT_NEAR(e.total_nt, f, 1.0) << line;
    EXPECT_NEAR(e.horizontal_nt, h, 1.0) << line;
    EXPECT_NEAR(e.north_nt, x, 1.0) << line;
    EXPECT_NEAR(e.east_nt, y, 1.0) << line;
    EXPECT_NEAR(e.down_nt, z, 1.0) << line;
    FieldComponents field, rates;
    ASSERT_EQ(field_components_geodetic(wmm2025_model(), site, year, field), FieldStatus::ok);
    ASSERT_EQ(field_rates_geodetic(wmm2025_model(), site, year, rates), FieldStatus::ok);
    EXPECT_NEAR(rates.north_nt, x_dot, 0.1) << line;
    EXPECT_NEAR(rates.east_nt, y_dot, 0.1) << line;
    EXPECT_NEAR(rates.down_nt, z_dot, 0.1) << line;
    EXPECT_NEAR(declination_rate_of(field, rates), d_dot, 0.01) << line;
    // The same column as the line above, reached by the other way: evaluate_field works out the
    // change itself, without the separate field and rates.
    EXPECT_NEAR(e.declination_change_deg, d_dot, 0.01) << line;
    ++points;
  }
  // Without this count a table that lost its rows, or held only comments, would pass with nothing
  // checked.
  EXPECT_EQ(points, 12);
}

TEST(BuiltInModels, TheYearlyChangeOfTheDeclinationIsTheChangeOverAYear) {
  // Within one interval of IGRF-14 the coefficients move linearly: the rate is
  // close to the difference of the declinations a year apart.
  const GeodeticSite site{39.74, -104.99, 1.6};
  FieldComponents field, rates;
  ASSERT_EQ(field_components_geodetic(igrf14_model(), site, 2026.0, field), FieldStatus::ok);
  ASSERT_EQ(field_rates_geodetic(igrf14_model(), site, 2026.0, rates), FieldStatus::ok);
  // Half a year to each side of 2026.0, so the difference spans exactly one year and needs no
  // division. Centred like this, the curve of the declination largely cancels, which allows a
  // tolerance as tight as 1e-3.
  const double before = evaluate_field(igrf14_model(), site, 2025.5).elements.declination_deg;
  const double after = evaluate_field(igrf14_model(), site, 2026.5).elements.declination_deg;
  EXPECT_NEAR(declination_rate_of(field, rates), after - before, 1e-3);
  EXPECT_LT(declination_rate_of(field, rates), 0.0);  // drifting west there
  // The model ends at 2030.0, and the rates refuse a later date just as the field does.
  EXPECT_EQ(field_rates_geodetic(igrf14_model(), site, 2030.5, rates), FieldStatus::date_after_model);
  // A field without a horizontal part has no declination, and the usual formula would divide by
  // the square of that part, here 0. The expected answer is 0.0, not a NaN.
  EXPECT_EQ(declination_rate_of({}, rates), 0.0);
}

TEST(BuiltInModels, OneEvaluationGivesWhatTheSeparateFieldAndRatesGive) {
  // The elements and the yearly change from one pass over the terms are the
  // same numbers, to the bit, as the components and the rates worked out apart.
  const GeodeticSite sites[] = {{39.74, -104.99, 1.6}, {-89.999, 30.0, 0.0}, {90.0, 0.0, 2.8}, {0.0, 179.9, 0.0}};
  // The dates take in both ends of IGRF-14, a date inside an interval, and 2025.0, where its last
  // interval begins. Pointers let the table name the models without copying them.
  const std::pair<const FieldModel*, double> dates[] = {{&igrf14_model(), 1900.0},
                                                        {&igrf14_model(), 1987.3},
                                                        {&igrf14_model(), 2025.0},
                                                        {&igrf14_model(), 2030.0},
                                                        {&wmm2025_model(), 2027.4}};
  for (const auto& [model, year] : dates) {
    for (const GeodeticSite& site : sites) {
      FieldComponents field, rates;
      ASSERT_EQ(field_components_geodetic(*model, site, year, field), FieldStatus::ok);
      ASSERT_EQ(field_rates_geodetic(*model, site, year, rates), FieldStatus::ok);
      const FieldResult result = evaluate_field(*model, site, year);
      ASSERT_EQ(result.status, FieldStatus::ok);
      // The separate results are rounded to float before the exact comparison, because a double
      // rarely equals its own value rounded to float.
      EXPECT_EQ(result.elements.north_nt, float(field.north_nt)) << year << " " << site.latitude_deg;
      EXPECT_EQ(result.elements.east_nt, float(field.east_nt)) << year << " " << site.latitude_deg;
      EXPECT_EQ(result.elements.down_nt, float(field.down_nt)) << year << " " << site.latitude_deg;
      EXPECT_EQ(result.elements.declination_deg, float(declination_of(field))) << year << " " << site.latitude_deg;
      EXPECT_EQ(result.elements.declination_change_deg, float(declination_rate_of(field, rates)))
          << year << " " << site.latitude_deg;
    }
  }
}

}  // namespace
