// One answer record and its three writers, on a small answer of the test's
// own: what each format shows of the same fields and rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/answer.h"
#include "cli/output.h"

namespace {

// Each field and column stands for a case the writers treat differently. An empty key keeps an
// entry out of csv and json, as with Note and SIDE. An empty or absent heading keeps it out of the
// text, as with site.longitude and raw. The second string beside a value is for the text alone:
// latitude is written 35.0000 N there and 35.0000 in json.
Answer dish_answer() {
  Answer answer{
      .fields = {{{.key = "site.latitude", .heading = "Site", .decimals = 4}, {number_value(35.0), "35.0000 N"}},
                 {{.key = "site.longitude", .decimals = 4}, {number_value(-100.0)}},
                 {{.key = "", .heading = "Note"}, {text_value(""), "for a person only"}},
                 {{.key = "count", .heading = "Count"}, {whole_value(2)}},
                 {{.key = "offset", .heading = "Dish offset", .unit = "\u00b0", .decimals = 2}, {number_value(5.7)}}},
      .columns = {{.key = "name", .heading = "NAME"},
                  {.key = "elevation", .heading = "ELEV", .decimals = 3, .text_decimals = 1},
                  {.key = "", .heading = "SIDE"},
                  {.key = "visible", .heading = "SEEN", .yes = "yes", .no = "no"},
                  {.key = "raw", .heading = ""}},
      .rows = {},
      .rows_key = "items",
  };
  // The name has a comma and double quotes, so csv has to quote it and json has to escape it.
  // 12.3456 shows the two precisions of one column, 12.3 in text and 12.346 elsewhere. -0.0001
  // rounds to zero with no decimals and must come out as 0, not -0.
  answer.rows.push_back({{text_value("Alpha, \"A\"")},
                         {number_value(12.3456)},
                         {text_value("E")},
                         {truth_value(true)},
                         {number_value(-0.0001)}});
  // The first letter is two bytes in UTF-8 but one place on a screen, so padding counted in bytes
  // would shift this row. -3.25 is an exact tie at one decimal and goes to the even digit, -3.2.
  answer.rows.push_back(
      {{text_value("\u00c9cho")}, {number_value(-3.25)}, {text_value("W")}, {truth_value(false)}, {number_value(1.0)}});
  return answer;
}

TEST(Answer, TextShowsLabelsThenTheTable) {
  // Values start two spaces after the longest label: Dish offset has 11 letters, so every value
  // begins in column 14. The name column is 10 wide for the same reason, set by the quoted name
  // and not by its heading.
  EXPECT_EQ(answer_text(dish_answer()),
            "Site         35.0000 N\n"
            "Note         for a person only\n"
            "Count        2\n"
            "Dish offset  5.70\u00b0\n"
            "\n"
            "NAME        ELEV  SIDE  SEEN\n"
            "Alpha, \"A\"  12.3  E     yes\n"
            "\u00c9cho        -3.2  W     no\n");
}

TEST(Answer, CsvIsTheTable) {
  // Once an answer has columns, its fields are left out of the csv. A quote inside a quoted cell
  // is doubled, and -3.250 keeps the column's three decimals, not the single one used for text.
  EXPECT_EQ(answer_csv(dish_answer()),
            "name,elevation,visible,raw\n"
            "\"Alpha, \"\"A\"\"\",12.346,true,0\n"
            "\u00c9cho,-3.250,false,1\n");
}

TEST(Answer, JsonNestsDottedKeysAndListsTheRows) {
  // The string is compared, not a parsed document, because parsing would lose the trailing zeros
  // of 35.0000 and 5.70 and the order of the keys. The two keys that begin with site. share one
  // object, and the rows follow the fields under rows_key.
  EXPECT_EQ(answer_json(dish_answer()),
            "{\n"
            "  \"site\": {\n"
            "    \"latitude\": 35.0000,\n"
            "    \"longitude\": -100.0000\n"
            "  },\n"
            "  \"count\": 2,\n"
            "  \"offset\": 5.70,\n"
            "  \"items\": [\n"
            "    {\n"
            "      \"name\": \"Alpha, \\\"A\\\"\",\n"
            "      \"elevation\": 12.346,\n"
            "      \"visible\": true,\n"
            "      \"raw\": 0\n"
            "    },\n"
            "    {\n"
            "      \"name\": \"\u00c9cho\",\n"
            "      \"elevation\": -3.250,\n"
            "      \"visible\": false,\n"
            "      \"raw\": 1\n"
            "    }\n"
            "  ]\n"
            "}\n");
}

TEST(Answer, FieldsAloneAreOneCsvRowAndOneObject) {
  // Without columns the csv is made from the fields, keys first and values below. 1.25 is exact in
  // binary, so one decimal is a true tie and gives 1.2. The second field has no heading and is
  // missing from the text only.
  const Answer answer{.fields = {{{.key = "a", .heading = "A", .decimals = 1}, {number_value(1.25)}},
                                 {{.key = "b", .heading = ""}, {text_value("x,y")}}}};
  EXPECT_EQ(answer_text(answer), "A  1.2\n");
  EXPECT_EQ(answer_csv(answer), "a,b\n1.2,\"x,y\"\n");
  EXPECT_EQ(answer_json(answer), "{\n  \"a\": 1.2,\n  \"b\": \"x,y\"\n}\n");
}

TEST(Answer, RowsAloneAreAJsonListAndAnEmptyTableItsNote) {
  // The only field has no key, so json has nothing to put in an object and the list of rows
  // becomes the whole document. label_width of 8 pads the five letters of Where with three spaces.
  Answer answer{.fields = {{{.key = "", .heading = "Where"}, {text_value("here")}}},
                .columns = {{.key = "day", .heading = "DAY"}},
                .label_width = 8,
                .empty_note = "Nothing.",
                .table_notes = {"All UTC."}};
  EXPECT_EQ(answer_text(answer), "Where   here\n\nNothing.\n");
  EXPECT_EQ(answer_json(answer), "[]\n");
  EXPECT_EQ(answer_csv(answer), "day\n");
  // One row swaps the notes: empty_note stood in for the whole table, headings included, while
  // table_notes appear only under a table that has rows.
  answer.rows.push_back({{text_value("Monday")}});
  EXPECT_EQ(answer_text(answer), "Where   here\n\nDAY\nMonday\nAll UTC.\n");
  EXPECT_EQ(answer_json(answer), "[\n  {\n    \"day\": \"Monday\"\n  }\n]\n");
}

// Names straight from a file: escaped on a terminal, valid UTF-8 in json.
TEST(Answer, HostileTextIsEscapedForAPersonAndValidInJson) {
  // An escape, a bell, a byte that can never occur in UTF-8, and the two bytes of U+009B, which is
  // valid UTF-8 but a control character.
  const std::string name = "Bad\x1b]0;x\x07\xff\xc2\x9b";
  Answer answer{.columns = {{.key = "name", .heading = "NAME"}}};
  answer.rows.push_back({{text_value(name)}});
  // The text escapes byte by byte, so U+009B becomes two escapes, \xc2 and \x9b.
  EXPECT_EQ(answer_text(answer), "NAME\nBad\\x1b]0;x\\x07\\xff\\xc2\\x9b\n");
  const std::string json = answer_json(answer);
  EXPECT_EQ(json, "[\n  {\n    \"name\": \"Bad\\u001b]0;x\\u0007\\ufffd\\u009b\"\n  }\n]\n");
  // The stray \xff is the one loss: it reads back as U+FFFD, the bytes ef bf bd, while the
  // controls survive the round trip.
  EXPECT_EQ(nlohmann::json::parse(json)[0]["name"], "Bad\x1b]0;x\x07\xef\xbf\xbd\xc2\x9b");
}

TEST(Answer, NumbersAsPrintfWritesThemWithoutANegativeZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // 2.675 is stored slightly below its decimal value and gives 2.67; 0.125 and 2.5 are exact ties
  // and go to the even digit. -0.004 rounds to zero and drops its sign, where -12.5 keeps it. 1e20
  // does not fit a 64-bit integer.
  const Case cases[] = {{2.675, 2, "2.67"},   {0.125, 2, "0.12"}, {2.5, 0, "2"},
                        {-0.004, 2, "0.00"},  {-0.0, 1, "0.0"},   {1e20, 1, "100000000000000000000.0"},
                        {-12.5, 3, "-12.500"}};
  for (const Case& c : cases) EXPECT_EQ(fixed(c.value, c.decimals), c.text) << c.text;
}

// printf itself as the reference: exact ties (k / 2^n), the edges of the
// short path for small magnitudes (2^-7, 1e9, 9 decimals) and random values.
TEST(Answer, NumbersAgreeWithPrintfDigitForDigit) {
  auto printf_text = [](double value, int decimals) {
    // Large enough for any finite double here: 309 digits before the point, a sign, the point and
    // ten decimals make 321 characters.
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // The sign goes only if nothing but zeros and the point follow it: -0.00 becomes 0.00, and
    // -0.01 stays.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
  };
  std::vector<double> values = {0.0078125, 0.00390625, 1e9, 999999999.5, 0.5, 1.5, 2.5, 0.05, 0.15, 0.35, 1e-300};
  // The count is taken before the loop because the body appends to the same vector; testing
  // values.size() each time would never end. Indexing also survives the reallocation that
  // push_back may cause.
  for (std::size_t i = 0, count = values.size(); i < count; ++i) {
    // The closest doubles below and above each seed. Both directions hold because all seeds lie
    // between 0 and 2e9.
    values.push_back(std::nextafter(values[i], 0.0));
    values.push_back(std::nextafter(values[i], 2e9));
  }
  std::mt19937_64 random(2026);
  for (int i = 0; i < 20000; ++i) {
    // A whole number from -1000000 to 1000000 over a power of two up to 2^11, which often lands on
    // a tie: 5 / 8 is 0.625, halfway at two decimals. The remainder is made signed before the
    // subtraction, which would wrap around in unsigned arithmetic.
    values.push_back(std::ldexp(double(std::int64_t(random() % 2000001) - 1000000), -int(random() % 12)));
    // Ranges from 2^-12 to 2^31, so the random values fall on both sides of 2^-7 and of 1e9.
    const double magnitude = std::ldexp(1.0, int(random() % 44) - 12);
    values.push_back(std::uniform_real_distribution<double>(-magnitude, magnitude)(random));
  }
  int wrong = 0;
  for (const double value : values) {
    for (int decimals = 0; decimals <= 10; ++decimals) {
      const std::string want = printf_text(value, decimals);
      // Every mismatch raises the count, since the increment comes before the comparison with 5,
      // but only the first five are printed.
      if (fixed(value, decimals) != want && ++wrong <= 5) {
        ADD_FAILURE() << value << " to " << decimals << ": " << fixed(value, decimals) << ", not " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The writer's layout beside a json library's own two-space layout of the
// same document: nested deeper than the indent it writes in one piece, names
// longer than it writes in one piece and names to escape.
TEST(Answer, JsonLayoutHoldsDeepAndLongAndEscapedNames) {
  const std::string long_name(100, 'n');
  JsonWriter json;
  json.begin_object();
  for (int level = 0; level < 20; ++level) {
    // The same two names repeat down the levels without clashing, because each object sits inside
    // the one before it.
    json.begin_object(level % 2 == 0 ? "level" : "a \"quoted\" \\ name\twith\u00e9");
    json.string(long_name, long_name);
    json.raw("count", std::to_string(level));
    json.begin_list("empty").end_list();
    // std::nullopt stands for the missing name of a list element; members of an object are given
    // one.
    json.begin_list("list").boolean(std::nullopt, true).raw(std::nullopt, "null").end_list();
  }
  // Closes the twenty levels only, so the empty object that follows lands in the outermost one.
  for (int level = 0; level < 20; ++level) json.end_object();
  json.begin_object("empty").end_object();
  json.end_object();
  const std::string text = json.text();
  // ordered_json keeps the members in the order written, where the plain json type would sort them
  // by name. dump ends without a line break, so one is added.
  EXPECT_EQ(text, nlohmann::ordered_json::parse(text).dump(2) + "\n");
}

}  // namespace
