/*
 * Holds read_element_sets to two promises: the form of an orbital element text is recognised from
 * the text alone, and every form gives the same ElementSet. One satellite is written as two-line
 * text, with and without the "0 " before its title, and as CSV, JSON and XML, then compared field
 * by field. The second test breaks such texts one way at a time and expects the line number and
 * exact wording of the first problem. Its two-line cases edit fixed columns, so they depend on the
 * exact spacing of the shared lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/element_sets.h"

namespace {

// One set of the test's fixture (tests/cli/elements/geo.tle), checksums right.
const std::string title = "GALAXY 19\n";
// The epoch 26354.5 is day 354 of 2026 at noon, that is 20 December 12:00. The last digit is the
// checksum: the sum of the line's digits, each minus sign counting 1, modulo 10; here 95 gives 5.
const std::string line_1 = "1 28884U 05041A   26354.50000000  .00000000  00000-0  00000-0 0  9995\n";
// Eccentricity has no decimal point in this form: 0002100 means 0.0002100. The digits before the
// checksum add up to 117, which gives the final 7.
const std::string line_2 = "2 28884   0.0150  85.1234 0002100 260.5000 186.4400  1.00271500    17\n";

// The texts differ on purpose where a reader could slip: a quoted name in the CSV; an escaped
// space, a day-of-year epoch and a null in the JSON; an eccentricity without its leading zero in
// the XML.
TEST(ElementSets, EveryFormReadsTheSameSet) {
  const std::string csv =
      "OBJECT_NAME,NORAD_CAT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
      "MEAN_ANOMALY\n\"GALAXY 19\",28884,2026-12-20T12:00:00,1.002715,0.00021,0.015,85.1234,260.5,186.44\n";
  const std::string json =
      "[{\"OBJECT_NAME\": \"GALAXY\\u002019\", \"NORAD_CAT_ID\": 28884, \"EPOCH\": \"2026-354T12:00:00Z\",\n"
      " \"MEAN_MOTION\": 1.002715, \"ECCENTRICITY\": 0.00021, \"INCLINATION\": 0.015, \"RA_OF_ASC_NODE\": 85.1234,\n"
      " \"ARG_OF_PERICENTER\": 260.5, \"MEAN_ANOMALY\": 186.44, \"BSTAR\": null}]\n";
  const std::string xml =
      "<ndm><omm id=\"CCSDS_OMM_VERS\" version=\"2.0\"><body><segment><metadata>"
      "<OBJECT_NAME>GALAXY 19</OBJECT_NAME></metadata><data><meanElements><EPOCH>2026-12-20T12:00:00.000</EPOCH>"
      "<MEAN_MOTION>1.002715</MEAN_MOTION><ECCENTRICITY>.00021</ECCENTRICITY><INCLINATION>0.015</INCLINATION>"
      "<RA_OF_ASC_NODE>85.1234</RA_OF_ASC_NODE><ARG_OF_PERICENTER>260.5</ARG_OF_PERICENTER>"
      "<MEAN_ANOMALY>186.44</MEAN_ANOMALY></meanElements><tleParameters><NORAD_CAT_ID>28884</NORAD_CAT_ID>"
      "</tleParameters></data></segment></body></omm></ndm>\n";
  struct Case {
    std::string text;
    ElementForm form;
  };
  // The CSV starts with a byte-order mark, which has to be skipped, or its first column would not
  // be called OBJECT_NAME.
  const Case cases[] = {
      {title + line_1 + line_2, ElementForm::two_line},
      {"0 " + title + line_1 + line_2, ElementForm::two_line},  // the three-line form
      {"\xEF\xBB\xBF" + csv, ElementForm::omm_csv},
      {json, ElementForm::omm_json},
      {xml, ElementForm::omm_xml},
  };
  for (const Case& c : cases) {
    const ElementReading reading = read_element_sets(c.text);
    EXPECT_EQ(reading.form, c.form) << c.text;
    // The streamed message is evaluated only when the assertion fails, so problems[0] is never
    // taken from an empty list.
    ASSERT_TRUE(reading.problems.empty()) << c.text << reading.problems[0].message;
    ASSERT_EQ(reading.sets.size(), 1u) << c.text;
    const ElementSet& set = reading.sets[0];
    EXPECT_EQ(set.name, "GALAXY 19");
    EXPECT_EQ(set.catalogue_number, 28884);
    // Days since 1970-01-01: 20454 up to the start of 2026, 353 more to 20 December, and a half
    // for noon.
    EXPECT_DOUBLE_EQ(set.epoch_days, 20807.5);  // 2026-12-20 12:00 UTC
    EXPECT_NEAR(set.mean_motion, 1.002715, 1e-12);
    EXPECT_NEAR(set.eccentricity, 0.00021, 1e-12);
    EXPECT_NEAR(set.inclination_deg, 0.015, 1e-12);
    EXPECT_NEAR(set.ascending_node_deg, 85.1234, 1e-12);
    EXPECT_NEAR(set.perigee_deg, 260.5, 1e-12);
    EXPECT_NEAR(set.mean_anomaly_deg, 186.44, 1e-12);
    // The set is the same in both calls, so the second argument alone turns the answer; the
    // inclination of 0.015 lies between 5.0 and 0.01.
    EXPECT_TRUE(is_geostationary(set, 5.0));
    EXPECT_FALSE(is_geostationary(set, 0.01));
  }
}

TEST(ElementSets, BadSetsAreNamedByLine) {
  std::string wrong_sum = line_2;
  // Index 68 is column 69, the checksum; the right digit is 7.
  wrong_sum[68] = '0';
  std::string other_number = line_2;
  // Changing the final 4 to a 5 raises the digit sum from 117 to 118, so the checksum must become
  // 8. Otherwise the checksum would be reported and the number mismatch never reached.
  other_number.replace(2, 5, "28885");
  other_number[68] = '8';  // its own checksum stays right
  const std::string header =
      "OBJECT_NAME,NORAD_CAT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
      "ARG_OF_PERICENTER,MEAN_ANOMALY\n";
  struct Case {
    std::string text;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {title + line_1 + wrong_sum, 3, "checksum is 0, the line's digits give 7"},
      {title + line_1 + other_number, 3, "catalogue number '28885' is not line 1's '28884'"},
      {title + line_1, 3, "no line 2 after line 1"},
      {title + line_1.substr(0, 60) + "\n" + line_2, 2, "line 1 is 60 characters long, not 69"},
      {"\n" + line_2, 2, "a line 2 without its line 1"},
      {header + "A,1,2026-12-20T12:00:00,fast,0,0,0,0,0\n", 2, "bad MEAN_MOTION 'fast'"},
      {header + "A,1,2026-13-20T12:00:00,1,0,0,0,0,0\n", 2, "bad EPOCH '2026-13-20T12:00:00' (YYYY-MM-DDThh:mm:ss)"},
      {header + "A,1,2026-12-20T12:00:00,1,1.5,0,0,0,0\n", 2, "eccentricity out of range (0 to 1)"},
      {header + "A,1,2026-12-20T12:00:00,1,0,0,0,0\n", 2, "8 fields, the header has 9"},
      {header + "\"A,1,2026-12-20T12:00:00,1,0,0,0,0,0\n", 2, "a quote left open"},
      {"OBJECT_NAME,NORAD_CAT_ID,MEAN_MOTION\nA,1,1\n", 2, "no EPOCH"},
      {"[\n{\"NORAD_CAT_ID\": {\"nested\": 1}}]", 2, "bad json: a bad value '{\"nested\":'"},
      {"[{\"NORAD_CAT_ID\": 1}", 1, "no EPOCH"},
      {"{\"NORAD_CAT_ID\": \"x1\"}", 1, "bad NORAD_CAT_ID 'x1'"},
      {"<ndm>\n<omm>\n<NORAD_CAT_ID>1</NORAD_CAT_ID>\n", 2, "an <omm> element that is never closed"},
      {"<ndm><ommx></ommx></ndm>", 1, "no <omm> element"},
  };
  for (const Case& c : cases) {
    const ElementReading reading = read_element_sets(c.text);
    ASSERT_FALSE(reading.problems.empty()) << c.text;
    // Only the first problem is compared, since one fault can bring on others, as the document cut
    // short below does.
    EXPECT_EQ(reading.problems[0].line, c.line) << c.text;
    EXPECT_EQ(reading.problems[0].message, c.message) << c.text;
  }
  // A json document cut short: its one object read, then one problem.
  const ElementReading cut = read_element_sets("[{\"NORAD_CAT_ID\": 1}");
  ASSERT_EQ(cut.problems.size(), 2u);
  EXPECT_EQ(cut.problems[1].message, "bad json: ',' or ']' expected");
}

}  // namespace
