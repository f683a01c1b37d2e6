/*
 * Checks the conversions between single-precision numbers and text in both directions. Tables fix
 * the output of plain_number_text and picture_text, then what leading_number, parse_number_line
 * and parse_text_line make of typed text. The two number readers share a syntax but differ on bad
 * input: the first takes what it can from the start and limits large values, while the second
 * refuses the line with nullopt. The last tests join the parts, reading formatted random floats
 * back and comparing both readers on random lines.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console/single.h"

namespace {

struct PlainCase {
  float value;
  // The first character is the sign place: a minus, or a blank for other values.
  std::string expected;
};

// At most seven significant digits are shown, without trailing zeros and without a 0 before the
// point. The choice of form depends on the places needed: 0.0012345 takes seven after the point
// and stays fixed, while 0.00012345 would take eight and becomes 1.2345E-04.
TEST(PlainNumberText, ExamplesOfTheFormat) {
  const std::vector<PlainCase> cases = {
      {0.0f, " 0"},
      {45.0f, " 45"},
      {-2.25f, "-2.25"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {to_single(2.0 / 3.0), " .6666667"},
      {3.14159265f, " 3.141593"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.0012345f, " .0012345"},
      {0.00012345f, " 1.2345E-04"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(plain_number_text(c.value), c.expected) << "value " << c.value;
}

// The half case shows which rounding is used: 16777205 has eight digits, and its first seven
// followed by a 5 go up to 1.677721E+07, where rounding to even would give 1.677720. Rounding
// comes before the digits are laid out, so a value just under 10 prints as 10 and not with a
// mantissa of ten.
TEST(PlainNumberText, FormBoundariesAndRounding) {
  const std::vector<PlainCase> cases = {
      // at most 7 digits before the point stay fixed
      {9999999.0f, " 9999999"},
      {-1234567.0f, "-1234567"},
      {100.0f, " 100"},
      {0.1f, " .1"},
      {-0.0001f, "-.0001"},
      // the last digit 8 places after the point needs the exponent form
      {0.00000015f, " 1.5E-07"},
      {123.4567f, " 123.4567"},
      {-12345678.0f, "-1.234568E+07"},
      // an exact half in the eighth digit goes away from zero, not to even
      {16777205.0f, " 1.677721E+07"},
      {12345.625f, " 12345.63"},
      {-12345.625f, "-12345.63"},
      // rounding that carries into a new leading digit: 9.99999952...
      {to_single(10.0 - std::ldexp(1.0, -21)), " 10"},
      // the stored value 0.30000001 keeps no trace beyond 7 digits
      {0.3f, " .3"},
      {1e30f, " 1E+30"},
      {FLT_MAX, " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {-FLT_MIN, "-1.175494E-38"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(plain_number_text(c.value), c.expected) << "value " << c.value;
}

// Negative zero loses its minus, but negative infinity keeps it. The non-finite values keep the
// sign place like other numbers.
TEST(PlainNumberText, NegativeZeroAndNonFiniteValues) {
  const std::vector<PlainCase> cases = {
      {-0.0f, " 0"},
      {std::numeric_limits<float>::infinity(), " INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), " NAN"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(plain_number_text(c.value), c.expected) << "value " << c.value;
}

struct PictureCase {
  std::string picture;
  float value;
  std::string expected;
};

void expect_pictures(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases) {
    const std::optional<std::string> text = picture_text(c.picture, c.value);
    // The text is read on the next line, so a missing one must end the helper here. The rows after
    // it are then not checked.
    ASSERT_TRUE(text.has_value()) << "picture \"" << c.picture << "\"";
    EXPECT_EQ(*text, c.expected) << "picture \"" << c.picture << "\" value " << c.value;
  }
}

// The field has three positions before the point, and a minus takes one of them. So -12.34 just
// fits, while -123.4 needs four and gets the percent mark in front. The sign comes from the value
// before rounding: -0.001 shows as -0.00. Here a 0 is written before the point, unlike in the
// plain form.
TEST(PictureText, ExamplesWithTwoDecimals) {
  expect_pictures({
      {"###.##", 0.0f, "  0.00"},
      {"###.##", 0.5f, "  0.50"},
      {"###.##", -0.5f, " -0.50"},
      {"###.##", 12.345f, " 12.35"},
      {"###.##", 123.456f, "123.46"},
      {"###.##", -12.34f, "-12.34"},
      {"###.##", -123.4f, "%-123.40"},
      {"###.##", 1000.0f, "%1000.00"},
      {"###.##", 1234.5f, "%1234.50"},
      {"###.##", 0.125f, "  0.13"},
      {"###.##", -0.001f, " -0.00"},
      {"#####.##", 0.5f, "    0.50"},
      {"#####.##", 1234.567f, " 1234.57"},
      {"#####.##", 99999.99f, "99999.99"},
      {"#####.##", 100000.0f, "%100000.00"},
      {"#####.##", -5.5f, "   -5.50"},
  });
}

// Whether a value fits is decided after rounding: 99.5 becomes 100 and fills the three positions,
// while 999.5 becomes 1000 and overflows. Halves go away from zero, so 2.5 gives 3.
TEST(PictureText, ExamplesWithoutDecimals) {
  expect_pictures({
      {"###", 0.0f, "  0"},
      {"###", 0.5f, "  1"},
      {"###", 2.5f, "  3"},
      {"###", 12.0f, " 12"},
      {"###", 99.5f, "100"},
      {"###", 999.5f, "%1000"},
      {"###", -5.0f, " -5"},
      {"###", -45.0f, "-45"},
      {"###", -100.0f, "%-100"},
      {"###", -0.4f, " -0"},
  });
}

// The field ends at the first character that cannot belong to it, and the rest is copied as it
// stands, blanks included. A percent mark widens the result without taking anything from the
// literal text.
TEST(PictureText, LiteralCharactersFollowTheField) {
  expect_pictures({
      {"###.## INCHES", 45.0f, " 45.00 INCHES"},
      {"#####.## CUBIC FEET", 12.5f, "   12.50 CUBIC FEET"},
      {"#####.## CUBIC YARD", 0.46296296f, "    0.46 CUBIC YARD"},
      {"###  DEGREES  ", 38.0f, " 38  DEGREES  "},
      {"###  MINUTES  ", -7.0f, " -7  MINUTES  "},
      {"###  SECONDS  ", 1234.0f, "%1234  SECONDS  "},
      // a point with no # after it is a literal, as is a later #
      {"###.", 5.0f, "  5."},
      {"## #", 5.0f, " 5 #"},
      // characters before the field are literal too and come after it
      {"X###", 5.0f, "  5X"},
  });
}

// Rounding works on the value the float really holds, not on the decimal it was written as. That
// is why 2.675 gives 2.67 while 0.375, which a float holds exactly, gives 0.38.
TEST(PictureText, RoundsTheExactStoredValue) {
  expect_pictures({
      // 2.675 is stored as 2.67499995..., 1.005 as 1.00499999...
      {"###.##", 2.675f, "  2.67"},
      {"###.##", 1.005f, "  1.00"},
      // exact halves go away from zero
      {"###.##", 0.375f, "  0.38"},
      {"###.##", -0.375f, " -0.38"},
      {"###", -2.5f, " -3"},
      {"###", 3.5f, "  4"},
      // rounding pushes the value over the field: it grows
      {"###.##", 999.996f, "%1000.00"},
      // the minus alone needs the one more position
      {"#####.##", -99999.99f, "%-99999.99"},
      // negative zero is zero, without a minus
      {"###.##", -0.0f, "  0.00"},
  });
}

// The minus counts among the positions needed. For three positions 1234567 needs seven, four more,
// and still grows; -1234567 needs eight and switches to the exponent form. A mantissa that rounds
// up to a further digit is scaled again: 99999000 would be 100.00E+06 and becomes 10.00E+07. The
// grown field prints all digits of the stored value, so 123456789 appears as 123456792, the
// nearest float.
TEST(PictureText, GrowthUpToFourPositionsThenExponentForm) {
  expect_pictures({
      // 4 more positions still grow the field
      {"###", 1234567.0f, "%1234567"},
      {"###", -123456.0f, "%-123456"},
      {"###.##", 1234567.0f, "%1234567.00"},
      {"#####.##", 123456789.0f, "%123456792.00"},
      // 5 or more: sign place, integer positions less one of mantissa
      // digits, the decimals, and a two-digit exponent
      {"###.##", 12345678.0f, "% 12.35E+06"},
      {"###.##", -12345678.0f, "%-12.35E+06"},
      {"###.##", -1234567.0f, "%-12.35E+05"},
      {"###.##", 99990000.0f, "% 99.99E+06"},
      {"###.##", 99999000.0f, "% 10.00E+07"},
      {"###.##", 1e30f, "% 10.00E+29"},
      {"###", 12345678.0f, "% 12E+06"},
      {"###", -1234567.0f, "%-12E+05"},
      {"###", 12500000.0f, "% 13E+06"},
      {"#####.##", 1234567890.0f, "% 1234.57E+06"},
      {"#####.##", -FLT_MAX, "%-3402.82E+35"},
      {"###.## INCHES", 12345678.0f, "% 12.35E+06 INCHES"},
  });
}

TEST(PictureText, TemplatesWithoutAFieldAndOddFields) {
  // Without a # there is no field to put the number in, and the caller gets nullopt instead of a
  // text without the number.
  for (const std::string picture : {"", "INCHES", ".", "  . "})
    EXPECT_FALSE(picture_text(picture, 1.0f).has_value()) << "picture \"" << picture << "\"";
  // One position less one leaves no mantissa digit before the point, so "#.##" shows .12E+08. With
  // no decimals either there would be no digit at all, and "#" keeps one. Non-finite values are
  // marked as overflow and still get the literal text behind them.
  expect_pictures({
      // no integer positions: the 0 before the point does not fit
      {".##", 0.5f, "%0.50"},
      {"#", 7.0f, "7"},
      {"#", 123456.0f, "% 1E+05"},
      {"#.##", 12345678.0f, "% .12E+08"},
      {"###.##", std::numeric_limits<float>::infinity(), "% INF"},
      {"###.## INCHES", std::numeric_limits<float>::quiet_NaN(), "% NAN INCHES"},
  });
}

struct LeadingCase {
  std::string text;
  float expected;
};

// Blanks, tabs and line ends are skipped even between digits, but not after &H, where a blank ends
// the number. An exponent letter counts only when digits follow, so "1E+" is 1. A digit outside
// the base ends the number: "&O78" reads the 7 and stops at the 8. Where no number starts, the
// result is 0.
TEST(LeadingNumber, ReadsTheLongestNumberAtTheStart) {
  const std::vector<LeadingCase> cases = {
      {"", 0.0f},
      {"42", 42.0f},
      {"  12abc", 12.0f},
      {"\t\n 5", 5.0f},
      {"1 2", 12.0f},
      {"1\t2\n3", 123.0f},
      {"- 5", -5.0f},
      {"1 . 5", 1.5f},
      {"-3.5x", -3.5f},
      {"+.5", 0.5f},
      {"5.", 5.0f},
      {"12,5", 12.0f},
      {"1E3", 1000.0f},
      {"1d3", 1000.0f},
      {"1 E 2", 100.0f},
      {"1e+2", 100.0f},
      {"2E-1", 0.2f},
      {"1E", 1.0f},
      {"1E+", 1.0f},
      {"1EX", 1.0f},
      {"&H1F", 31.0f},
      {"&hff", 255.0f},
      {"&HFFFFFF", 16777215.0f},
      {"&O17", 15.0f},
      {"&o777", 511.0f},
      {"&O78", 7.0f},
      {"&H", 0.0f},
      {"&O8", 0.0f},
      {"&H 1", 0.0f},
      {"abc", 0.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"-.E5", 0.0f},
      {"1-2", 1.0f},
  };
  for (const LeadingCase& c : cases) EXPECT_EQ(leading_number(c.text), c.expected) << "text \"" << c.text << "\"";
}

// Extended keys arrive as code 0 and a second character. The code 0 must end the reading, or the
// key whose second character is "2" would count as the digit 2. Those texts are given a length
// because they contain a zero, and that literal is split in two because "\02" would be read as a
// single octal escape.
TEST(LeadingNumber, KeyTextsGiveTheirDigitOrZero) {
  const std::vector<LeadingCase> cases = {
      {"0", 0.0f},
      {"1", 1.0f},
      {"5", 5.0f},
      {"9", 9.0f},
      {"A", 0.0f},
      {"y", 0.0f},
      {" ", 0.0f},
      {"\r", 0.0f},
      {"\x1b", 0.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"\b", 0.0f},
      {std::string("\0K", 2), 0.0f},  // Left
      {std::string("\0;", 2), 0.0f},  // F1
      {std::string("\0"
                   "2",
                   2),
       0.0f},  // a scan code that looks like a digit
  };
  for (const LeadingCase& c : cases)
    EXPECT_EQ(leading_number(c.text), c.expected) << "key code " << int(static_cast<unsigned char>(c.text.back()));
}

// A value beyond the range becomes the largest float with its sign, and one too small becomes 0.
// The size has to be judged from digits and exponent together: sixty zeros after the point, a 1
// and e61 make exactly 1, and a zero with a huge exponent stays 0.
TEST(LeadingNumber, RoundsCorrectlyAndSaturates) {
  const std::vector<LeadingCase> cases = {
      {"0.1", 0.1f},
      {"3.4028235E38", FLT_MAX},
      // just above the halfway point between 1 and the next float: rounding
      // through double would land on the tie and go to even (1)
      {"1.0000000596046447753906251", 1.00000012f},
      {"1e39", FLT_MAX},
      {"-1D300", -FLT_MAX},
      {"&H" + std::string(40, 'F'), FLT_MAX},
      {"1e-50", 0.0f},
      {"1e99999999999999999999", FLT_MAX},
      {"0e99999999999999999999", 0.0f},
      {"0." + std::string(60, '0') + "1e61", 1.0f},
      {std::string(300, '9'), FLT_MAX},
  };
  for (const LeadingCase& c : cases) EXPECT_EQ(leading_number(c.text), c.expected) << "text \"" << c.text << "\"";
  // The sign bit is looked at directly because -0.0 and 0.0 compare equal, so a table row could
  // not tell them apart.
  EXPECT_FALSE(std::signbit(leading_number("-0")));
  EXPECT_FALSE(std::signbit(leading_number("-1e-60")));
}

struct NumberLineCase {
  std::string line;
  // Empty when the line must be refused.
  std::optional<float> expected;
};

// The whole line has to be one number, apart from blanks around it, so "12abc" is refused although
// leading_number reads 12 from it. A blank line counts as 0. Too large a value is refused instead
// of being limited, but too small a one is accepted as 0. Letters that need digits after them, E
// and &H, are errors here when the digits are absent.
TEST(ParseNumberLine, ValidAndInvalidLines) {
  const std::vector<NumberLineCase> cases = {
      {"", 0.0f},
      {"   ", 0.0f},
      {"\t ", 0.0f},
      {"12", 12.0f},
      {"  12  ", 12.0f},
      {"1 2", 12.0f},
      {".5", 0.5f},
      {"-3", -3.0f},
      {"+7", 7.0f},
      {"5.", 5.0f},
      {"1E3", 1000.0f},
      {"1D3", 1000.0f},
      {"-2.5e-1 ", -0.25f},
      {"&H1F", 31.0f},
      {"&O17", 15.0f},
      {"  &HA  ", 10.0f},
      {"1e-50", 0.0f},
      {"3.4028235E38", FLT_MAX},
      {"12abc", std::nullopt},
      {"12 abc", std::nullopt},
      {"1,2", std::nullopt},
      {"abc", std::nullopt},
      {"1-2", std::nullopt},
      {"--5", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1E", std::nullopt},
      {"1E+", std::nullopt},
      {"&H", std::nullopt},
      {"&H1G", std::nullopt},
      {"&O8", std::nullopt},
      {"&H1 F", std::nullopt},
      {"\"5\"", std::nullopt},
      // beyond the single-precision range: typed again
      {"1e39", std::nullopt},
      {"-3.5E38", std::nullopt},
      {"&H" + std::string(40, 'F'), std::nullopt},
      {std::string(255, '9'), std::nullopt},
  };
  for (const NumberLineCase& c : cases) EXPECT_EQ(parse_number_line(c.line), c.expected) << "line \"" << c.line << "\"";
}

struct TextLineCase {
  std::string line;
  std::optional<std::string> expected;
};

// Quotes count only when the first character after the blanks is one, so A"B keeps its quote.
// Inside quotes, blanks and commas belong to the text; without a closing quote it runs to the end
// of the line, trailing blanks included. After a closing quote nothing but blanks may follow.
TEST(ParseTextLine, PlainAndQuotedLines) {
  const std::vector<TextLineCase> cases = {
      {"", ""},
      {"    ", ""},
      {"DENVER", "DENVER"},
      {"   NEW YORK   ", "NEW YORK"},
      {"A\"B", "A\"B"},
      {"\"  A, B  \"", "  A, B  "},
      {"  \"X\"   ", "X"},
      {"\"\"", ""},
      {"\"open", "open"},
      {"\"open, end  ", "open, end  "},
      {"A,B", std::nullopt},
      {"SPRINGFIELD,", std::nullopt},
      {",", std::nullopt},
      {"\"X\" Y", std::nullopt},
      {"\"X\",Y", std::nullopt},
  };
  for (const TextLineCase& c : cases) EXPECT_EQ(parse_text_line(c.line), c.expected) << "line \"" << c.line << "\"";
}

// Random floats of every exponent, from their bit patterns.
std::vector<float> random_floats(std::size_t count) {
  // A fixed seed, so a failure comes back in the next run with the same values.
  std::mt19937 random(1991);
  std::vector<float> values;
  while (values.size() < count) {
    const std::uint32_t bits = random();
    float value;
    // Copying the bytes is the defined way to view an integer's bits as a float; reading through a
    // converted pointer is not.
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaN are dropped, as a distance to them cannot be measured. The loop goes on
    // until the wanted count is reached.
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

// Half a unit of the given significant digit of the value, plus one step
// between floats for reading the text back into a float.
double read_back_tolerance(float value, float back, int significant_digits) {
  const double magnitude = std::fabs(double(value));
  // Zero is set apart because it has no logarithm. For 123.4567 and seven digits the logarithm's
  // floor is 2, the last digit is worth 10 to the power 2 - 6, and half of that is 0.00005.
  const double half_unit =
      magnitude == 0 ? 0 : 0.5 * std::pow(10.0, std::floor(std::log10(magnitude)) - (significant_digits - 1));
  return half_unit + std::fabs(double(back) - double(std::nextafter(back, 0.0f)));
}

TEST(NumberTexts, PlainTextReadsBackWithinSevenDigits) {
  for (const float value : random_floats(20000)) {
    const std::string text = plain_number_text(value);
    // The longest exponent form takes 13: a sign, seven digits with a point, and four characters
    // such as E+07.
    ASSERT_LE(text.size(), 14u) << text;
    ASSERT_EQ(text[0], value < 0 ? '-' : ' ') << text;
    const std::optional<float> back = parse_number_line(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_LE(std::fabs(double(*back) - double(value)), read_back_tolerance(value, *back, 7)) << text;
  }
}

TEST(NumberTexts, PictureTextReadsBackWithinItsDecimals) {
  for (const float value : random_floats(20000)) {
    // The picture has a field, so there is a text for any value and the result can be read without
    // a check.
    const std::string text = *picture_text("###.##", value);
    ASSERT_GE(text.size(), 6u) << text;
    const bool overflow = text[0] == '%';
    // The percent mark is no part of the number and has to go before the line is read.
    const std::optional<float> back = parse_number_line(overflow ? text.substr(1) : text);
    ASSERT_TRUE(back.has_value()) << text;
    const double error = std::fabs(double(*back) - double(value));
    if (text.find('E') != std::string::npos) {
      // Two digits before the point and two after it leave four significant digits.
      EXPECT_LE(error, read_back_tolerance(value, *back, 4)) << text;  // 12.35E+06
    } else {
      // With a value of 0 the helper adds no half digit, just the step between floats. The
      // rounding error itself is half of the second decimal, 0.005.
      EXPECT_LE(error, 0.005 + read_back_tolerance(0.0f, *back, 0)) << text;
    }
    // Overflow starts where rounding to two decimals needs one position more: 999.996 becomes
    // 1000.00. A minus takes a position, so the limit for negative values is ten times lower.
    EXPECT_EQ(overflow, std::fabs(value) >= (value < 0 ? 99.995f : 999.995f)) << text;
  }
}

TEST(NumberTexts, RandomLinesAreReadTheSameWayByBothReaders) {
  const std::string alphabet = " \t0123456789.+-eEdD&HhOoF,a\"";
  std::mt19937 random(7);
  for (int round = 0; round < 50000; ++round) {
    std::string line;
    // Lengths run from 0 to 15, so empty lines are tried too.
    const std::size_t length = random() % 16;
    for (std::size_t i = 0; i < length; ++i) line.push_back(alphabet[random() % alphabet.size()]);
    const std::optional<float> typed = parse_number_line(line);
    const float leading = leading_number(line);
    // Compared in one direction only: a line that parse_number_line refuses, such as "12abc", may
    // still give leading_number a value.
    if (typed) {
      EXPECT_EQ(*typed, leading) << "line \"" << line << "\"";
    }
    const std::optional<std::string> text = parse_text_line(line);
    if (text) {
      // Trimming and taking off quotes can shorten a line but not lengthen it.
      EXPECT_LE(text->size(), line.size()) << "line \"" << line << "\"";
    }
  }
}

}  // namespace
