/*
 * Checks how SHC text becomes a field model: parse_shc_model returns a ParsedModel whose error is
 * empty on success and otherwise says what is wrong, with the line where there is one to name. A
 * parsed model is then evaluated with evaluate_field like a built-in one. Refused text leaves the
 * model without years.
 */
#include <gtest/gtest.h>

#include <string>

#include "geomag/model_text.h"

namespace {

// A degree-1 model: an axial dipole that tilts between its two columns.
constexpr const char* dipole =
    "# Test dipole\n"
    "# second comment\n"
    "1 1 2 2 1 2000.0 2010.0\n"
    "  2000.0 2010.0\n"
    " 1  0 -30000 -30000\n"
    " 1  1      0  -3000\n"
    " 1 -1      0      0\n";

TEST(ShcParser, ReadsAWholeModel) {
  const ParsedModel parsed = parse_shc_model(dipole);
  ASSERT_EQ(parsed.error, "");
  // Points into parsed, which has to stay alive as long as the pointer is used.
  const FieldModel* model = &parsed.model;
  // The first comment line names the model; the second is passed over.
  EXPECT_STREQ(model_name(*model), "Test dipole");
  EXPECT_EQ(model_first_year(*model), 2000.0);
  EXPECT_EQ(model_last_year(*model), 2010.0);
  // Axial in 2000: north everywhere. Tilted toward 0 E in 2010: declination east at 90 W.
  const FieldResult axial = evaluate_field(*model, {40, -90, 0}, 2000.0);
  ASSERT_EQ(axial.status, FieldStatus::ok);
  EXPECT_NEAR(axial.elements.declination_deg, 0.0, 1e-9);
  // A negative g(1,0) sends the field down into the northern hemisphere, hence a positive
  // inclination.
  EXPECT_GT(axial.elements.inclination_deg, 0.0);
  const FieldResult tilted = evaluate_field(*model, {40, -90, 0}, 2010.0);
  // At 90 W the tilt gives about 3000 nT east against 30000 * cos(40) = 22981 nT north, roughly 7
  // degrees.
  EXPECT_GT(tilted.elements.declination_deg, 1.0);
  EXPECT_EQ(evaluate_field(*model, {40, -90, 0}, 2010.5).status, FieldStatus::date_after_model);
}

TEST(ShcParser, AcceptsTheShortHeaderWindowsLineEndsAndNoComments) {
  const ParsedModel parsed =
      parse_shc_model("1 1 2 2 1\r\n2000 2010\r\n1 0 -30000 -30000\r\n1 1 0 0\r\n1 -1 0 0\r\n\r\n");
  ASSERT_EQ(parsed.error, "");
  // With no comment to take a name from, a default is used.
  EXPECT_STREQ(model_name(parsed.model), "SHC model");
}

TEST(ShcParser, RefusesMalformedTextsSayingWhere) {
  struct Case {
    const char* text;
    const char* message;  // the error starts with this
  };
  const Case cases[] = {
      {"", "no header line"},
      {"# only comments\n", "no header line"},
      {"1 1 2 2\n2000 2010\n", "line 1: the header needs 5 or 7 numbers"},
      {"1 1.5 2 2 1\n", "line 1: the header's first five numbers must be whole"},
      {"0 1 2 2 1\n", "line 1: degrees 0 to 1 are not within 1 to 20"},
      {"1 21 2 2 1\n", "line 1: degrees 1 to 21 are not within 1 to 20"},
      {"1 1 1 2 1\n2000\n", "line 1: a model needs 2 to 1000 columns"},
      {"1 1 2 4 1\n", "line 1: spline order 4 is not linear (2)"},
      {"1 1 2 2 1\n", "no line of column dates"},
      {"1 1 2 2 1\n2000\n", "line 2: expected 2 column dates"},
      {"1 1 2 2 1\n2010 2000\n", "line 2: the column dates must rise"},
      {"1 1 2 2 1 1990 2010\n2000 2010\n", "line 1: the header's span does not match"},
      {"1 1 2 2 1\n2000 2010\n1 0 1 2\n1 1 1 2\n", "the coefficients end after 2 of 3 rows"},
      {"1 1 2 2 1\n2000 2010\n1 0 1\n", "line 3: expected n, m and 2 numbers"},
      {"1 1 2 2 1\n2000 2010\n1 0 1 2 3\n", "line 3: expected n, m and 2 numbers"},
      {"1 1 2 2 1\n2000 2010\n1 0 1 2x\n", "line 3: expected n, m and 2 numbers"},
      {"1 1 2 2 1\n2000 2010\n1 0 nan 2\n", "line 3: expected n, m and 2 numbers"},
      {"1 1 2 2 1\n2000 2010\n1 0.5 1 2\n", "line 3: n and m must be whole"},
      {"1 1 2 2 1\n2000 2010\n2 0 1 2\n", "line 3: n 2, m 0 is outside the model"},
      {"1 1 2 2 1\n2000 2010\n1 2 1 2\n", "line 3: n 1, m 2 is outside the model"},
      {"1 1 2 2 1\n2000 2010\n1 -2 1 2\n", "line 3: n 1, m -2 is outside the model"},
      {"1 1 2 2 1\n2000 2010\n1 0 1 2\n1 0 1 2\n", "line 4: g(1,0) is given twice"},
      {"1 1 2 2 1\n2000 2010\n1 -1 1 2\n1 -1 1 2\n", "line 4: h(1,1) is given twice"},
      {"1 1 2 2 1\n2000 2010\n1 0 1 2\n1 1 1 2\n1 -1 1 2\n1 0 1 2\n", "line 6: more rows than"},
  };
  for (const Case& c : cases) {
    const ParsedModel parsed = parse_shc_model(c.text);
    // rfind with position 0 can match at the start of the error alone, so extra detail may follow
    // the message.
    EXPECT_EQ(parsed.error.rfind(c.message, 0), 0u) << "text \"" << c.text << "\" gave \"" << parsed.error << '"';
    // A failed parse must not hand out a half-filled model.
    EXPECT_TRUE(parsed.model.years.empty()) << c.text;
  }
}

}  // namespace
