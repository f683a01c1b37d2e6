/*
 * Tests the reading of model texts: the COF form, with one epoch and yearly changes, and the
 * choice between it and the SHC form. A small model written in both forms serves as its own
 * reference, since the two must evaluate to the same field. Malformed texts are checked through
 * the error message and the empty model they leave behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "geomag/model_text.h"

namespace {

// A degree-1 model at 2020 with its change a year, and the same field written
// as an SHC text of its two ends: the two must give the same field at any date.
constexpr const char* dipole_cof =
    "    2020.0            TEST-2020        01/02/2019\n"
    "  1  0  -30000.0       0.0       10.0        0.0\n"
    "  1  1   -1500.0    4500.0      -20.0       40.0\n"
    "999999999999999999999999999999999999999999999999\n"
    "999999999999999999999999999999999999999999999999\n";
// The second column is the COF value after five years: -30000 + 5 * 10 = -29950, -1500 - 5 * 20 =
// -1600 and 4500 + 5 * 40 = 4700. The h coefficient has a row of its own here, marked by m = -1. A
// change to either text needs the matching change in the other.
constexpr const char* dipole_shc =
    "1 1 2 2 1 2020.0 2025.0\n"
    "2020.0 2025.0\n"
    "1  0 -30000 -29950\n"
    "1  1  -1500  -1600\n"
    "1 -1   4500   4700\n";

TEST(CofParser, ReadsAModelThatHoldsFiveYearsFromItsEpoch) {
  const ParsedModel cof = parse_cof_model(dipole_cof);
  ASSERT_EQ(cof.error, "");
  EXPECT_STREQ(model_name(cof.model), "TEST-2020");
  EXPECT_EQ(model_first_year(cof.model), 2020.0);
  EXPECT_EQ(model_last_year(cof.model), 2025.0);
  const ParsedModel shc = parse_shc_model(dipole_shc);
  ASSERT_EQ(shc.error, "");
  // At 2021.3 the first coefficient is -30000 + 1.3 * 10 = -29987 by the yearly change, and the
  // same by interpolation between the two ends. The two ways may round differently, hence the
  // small tolerances below.
  for (const double year : {2020.0, 2021.3, 2024.99, 2025.0}) {
    const FieldResult a = evaluate_field(cof.model, {51.5, -0.1, 0.2}, year);
    const FieldResult b = evaluate_field(shc.model, {51.5, -0.1, 0.2}, year);
    ASSERT_EQ(a.status, FieldStatus::ok) << year;
    EXPECT_NEAR(a.elements.declination_deg, b.elements.declination_deg, 1e-5) << year;
    EXPECT_NEAR(a.elements.total_nt, b.elements.total_nt, 1e-3) << year;
  }
  // Both ends belong to the model: 2020.0 and 2025.0 evaluate above, and a hundredth of a year
  // beyond either is refused.
  EXPECT_EQ(evaluate_field(cof.model, {0, 0, 0}, 2025.01).status, FieldStatus::date_after_model);
  EXPECT_EQ(evaluate_field(cof.model, {0, 0, 0}, 2019.99).status, FieldStatus::date_before_model);
}

TEST(CofParser, TheEndLinesAndTheReleaseDateMayBeLeftOut) {
  // The end of the text closes the model as well as the lines of 9s do, provided that the rows are
  // complete.
  const ParsedModel parsed = parse_cof_model("2020.0 TEST\n1 0 -30000 0 10 0\n1 1 -1500 4500 -20 40\n");
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.model.max_degree, 1);
}

TEST(CofParser, RefusesMalformedTextsSayingWhere) {
  struct Case {
    const char* text;
    const char* message;  // the error starts with this
  };
  // Each text breaks one rule. A degree n needs the rows m = 0 to n, so degrees 1 to 3 need 2 + 3
  // + 4 = 9 rows. A negative m, which SHC uses for h, is refused here because a COF row holds g
  // and h together.
  const Case cases[] = {
      {"", "no header line"},
      {"\n  \n", "no header line"},
      {"WMM 2020.0\n", "line 1: the header must begin with the epoch"},
      {"20.0 WMM\n", "line 1: the header must begin with the epoch"},
      {"2020.0\n1 0 1 0 0 0\n", "line 1: the header names no model"},
      {"2020.0 T\n", "no coefficients after the header"},
      {"2020.0 T\n1 0 1 0 0\n", "line 2: expected n, m, g, h and their changes a year"},
      {"2020.0 T\n1 0 1 0 0 x\n", "line 2: expected n, m, g, h and their changes a year"},
      {"2020.0 T\n1 0.5 1 0 0 0\n", "line 2: n and m must be whole"},
      {"2020.0 T\n1 2 1 0 0 0\n", "line 2: n 1, m 2 is not a coefficient of degree 1 to 20"},
      {"2020.0 T\n21 0 1 0 0 0\n", "line 2: n 21, m 0 is not a coefficient"},
      {"2020.0 T\n1 -1 1 0 0 0\n", "line 2: n 1, m -1 is not a coefficient"},
      {"2020.0 T\n1 0 1 0 0 0\n1 0 1 0 0 0\n", "line 3: n 1, m 0 is given twice"},
      {"2020.0 T\n1 0 1 0 0 0\n", "degrees 1 to 1 need 2 rows of coefficients, the text has 1"},
      {"2020.0 T\n1 0 1 0 0 0\n1 1 1 0 0 0\n3 0 1 0 0 0\n", "degrees 1 to 3 need 9 rows"},
      {"2020.0 T\n1 0 1 0 0 0\n1 1 1 0 0 0\n9999\n1 0 1 0 0 0\n", "line 5: text after the closing line of 9s"},
  };
  for (const Case& c : cases) {
    const ParsedModel parsed = parse_cof_model(c.text);
    // rfind from position 0 can match only at the very start, so this is a "starts with" test, and
    // a case may give just the beginning of a message.
    EXPECT_EQ(parsed.error.rfind(c.message, 0), 0u) << "text \"" << c.text << "\" gave \"" << parsed.error << '"';
    // A refused text leaves no years behind, even when good rows came before the bad one, so a
    // half-read model cannot pass for a whole one.
    EXPECT_TRUE(parsed.model.years.empty()) << c.text;
  }
}

TEST(ModelText, TellsTheFormatsApartByTheirFirstLine) {
  EXPECT_STREQ(model_name(parse_model_text(dipole_cof).model), "TEST-2020");
  // The comment line on top gives the SHC model its name, and the text must still be recognised
  // with that line first. The std::string is needed because two literals cannot be joined with +.
  const ParsedModel shc = parse_model_text(std::string("# Dipole\n") + dipole_shc);
  ASSERT_EQ(shc.error, "");
  EXPECT_STREQ(model_name(shc.model), "Dipole");
  // A text of neither format gets the SHC reader's reason.
  EXPECT_EQ(parse_model_text("hello\n").error, "line 1: the header needs 5 or 7 numbers");
  // The empty text fits neither format; only the beginning of its message is fixed here.
  EXPECT_EQ(parse_model_text("").error.rfind("no header line", 0), 0u);
}

}  // namespace
