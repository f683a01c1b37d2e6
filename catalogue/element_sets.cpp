/*
 * Reads satellite orbits from text in four forms: two-line elements, and OMM as csv, json or xml.
 * read_element_sets recognises the form and hands the text to one reader, which adds sets and
 * problems to a shared ElementReading. The OMM readers first reduce a record to named values and
 * share add_omm; the two-line reader cuts fields by column. Both ways end in element_fault, so the
 * same limits hold for every form. A bad record costs only itself, except where broken json or an
 * unclosed xml element ends the reading.
 */
#include "catalogue/element_sets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "pointing/calendar.h"

namespace {

constexpr double seconds_per_day = 86400.0;

// Returns a view into the same characters, without a copy. Carriage returns are taken off too, so
// lines ending in CR LF keep their expected length once split at the line feed.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Accepts a text only when all of it is one finite number. from_chars takes neither leading blanks
// nor a plus sign, so both are removed first.
std::optional<double> number_of(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses "12abc", where from_chars stops after 12; isfinite refuses "inf" and
  // "nan", which from_chars would read.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Like number_of, but for whole numbers: "12.5" fails because reading stops at the point, and a
// value too large for a long fails as well. A minus sign is accepted, so callers check the range.
std::optional<long> whole_of(std::string_view text) {
  text = trimmed(text);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string quoted(std::string_view text) {
  // A value echoed in a message stays short and on one line.
  std::string shown;
  for (const char c : text.substr(0, 40)) shown += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  // A text of exactly 40 characters is shown whole; from 41 on, the first 40 are followed by dots.
  return "'" + shown + (text.size() > 40 ? "...'" : "'");
}

// The lines of text, without their line breaks.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  // Empty lines are kept, so that index plus one is the line number in the file. A break at the
  // very end adds no further line: "a\n\nb\n" gives "a", "" and "b".
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    lines.push_back(text.substr(0, newline));
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
  }
  return lines;
}

// What an element set must hold, checked the same way for every form.
std::optional<std::string> element_fault(const ElementSet& set) {
  // Returns the first fault found, or nothing when the set can be used.
  if (set.catalogue_number <= 0 || set.catalogue_number > 999999999) return "bad catalogue number";
  // This and the following tests are written as a negated range, so a value that is not a number
  // would fail them too.
  if (!(set.mean_motion > 0.0 && set.mean_motion < 20.0)) return "mean motion out of range (0 to 20 a day)";
  if (!(set.eccentricity >= 0.0 && set.eccentricity < 1.0)) return "eccentricity out of range (0 to 1)";
  if (!(set.inclination_deg >= 0.0 && set.inclination_deg <= 180.0)) return "inclination out of range (0 to 180)";
  // Negative angles down to -360 pass and are stored as given; nothing is brought into 0 to 360
  // here.
  for (const double angle : {set.ascending_node_deg, set.perigee_deg, set.mean_anomaly_deg}) {
    if (!(angle >= -360.0 && angle <= 360.0)) return "angle out of range (0 to 360)";
  }
  return std::nullopt;
}

// ---- The two-line form ----

int checksum_of(std::string_view line) {
  // Digits add their value, a minus sign adds 1, and letters, blanks, points and plus signs add
  // nothing; the last digit of the sum is the checksum. "12-3" would give 1 + 2 + 1 + 3 = 7. Only
  // 68 characters count, because the 69th holds the checksum itself.
  int sum = 0;
  for (const char c : line.substr(0, 68)) {
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  return sum % 10;
}

// The eccentricity's seven digits, the decimal point before them implied.
std::optional<double> implied_point(std::string_view digits) {
  digits = trimmed(digits);
  // Nothing but digits may follow the implied point. Without this test "12e4" would become 0.12e4,
  // a different number from the one the field can express.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // "0006703" becomes "0.0006703"; the leading zeros matter, so the field must not be read as a
  // whole number first.
  return number_of("0." + std::string(digits));
}

// The epoch field: two-digit year (57..99 the 1900s) and the day of the year with its fraction.
std::optional<double> two_line_epoch(std::string_view field) {
  const std::optional<long> year = whole_of(field.substr(0, 2));
  const std::optional<double> day = number_of(field.substr(2));
  // Day 1 is the first of January, and the bound of 367 leaves room for day 366 with its fraction.
  if (!year || *year < 0 || !day || *day < 1.0 || *day >= 367.0) return std::nullopt;
  const int full_year = int(*year < 57 ? 2000 + *year : 1900 + *year);
  // Days are counted from 1 and not from 0, hence the subtraction: "26354.5" is the day number of
  // 1 January 2026 plus 353.5.
  return double(days_from_civil({full_year, 1, 1})) + (*day - 1.0);
}

void read_two_line(const std::vector<std::string_view>& lines, ElementReading& reading) {
  std::string title;
  int title_line = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimmed(lines[i]);
    const int number = int(i) + 1;
    auto problem = [&](std::string message) { reading.problems.push_back({number, std::move(message)}); };
    if (line.empty()) continue;
    if (line.size() >= 2 && line[0] == '2' && line[1] == ' ') {
      problem("a line 2 without its line 1");
      continue;
    }
    if (!(line.size() >= 2 && line[0] == '1' && line[1] == ' ')) {
      // A title line; "0 " opens it in the three-line form.
      title = std::string(line.substr(0, 2) == "0 " ? trimmed(line.substr(2)) : line);
      title_line = number;
      continue;
    }
    ElementSet set;
    set.name = title_line == number - 1 ? title : std::string();
    set.line = set.name.empty() ? number : title_line;
    title.clear();
    const std::string_view second = i + 1 < lines.size() ? trimmed(lines[i + 1]) : std::string_view();
    if (line.size() != 69) {
      problem("line 1 is " + std::to_string(line.size()) + " characters long, not 69");
      continue;
    }
    // From here the second line belongs to this pair and the loop will not visit it again, unless
    // the index is stepped back.
    ++i;
    auto problem_2 = [&](std::string message) { reading.problems.push_back({number + 1, std::move(message)}); };
    if (!(second.size() >= 2 && second[0] == '2' && second[1] == ' ')) {
      problem_2("no line 2 after line 1");
      if (!second.empty()) --i;  // read that line again for what it is
      continue;
    }
    if (second.size() != 69) {
      problem_2("line 2 is " + std::to_string(second.size()) + " characters long, not 69");
      continue;
    }
    // The checksums are compared before the fields are read, so a damaged line is reported as
    // such. A last character that is not a digit gives a value outside 0 to 9 and cannot match.
    if (checksum_of(line) != line[68] - '0') {
      problem("checksum is " + std::string(1, line[68]) + ", the line's digits give " +
              std::to_string(checksum_of(line)));
      continue;
    }
    if (checksum_of(second) != second[68] - '0') {
      problem_2("checksum is " + std::string(1, second[68]) + ", the line's digits give " +
                std::to_string(checksum_of(second)));
      continue;
    }
    // Positions count from 0. Both lines carry the number in the same five places, and they must
    // agree, or lines of two satellites could be joined into one orbit.
    const std::optional<long> number_1 = whole_of(line.substr(2, 5));
    const std::optional<long> number_2 = whole_of(second.substr(2, 5));
    if (!number_1 || !number_2 || *number_1 != *number_2) {
      problem_2("catalogue number " + quoted(second.substr(2, 5)) + " is not line 1's " + quoted(line.substr(2, 5)));
      continue;
    }
    const std::optional<double> epoch = two_line_epoch(line.substr(18, 14));
    if (!epoch) {
      problem("bad epoch " + quoted(line.substr(18, 14)));
      continue;
    }
    struct Field {
      std::size_t column, width;
      double* into;
      const char* what;
    };
    // The mean motion is cut at 11 characters because the revolution count follows it without a
    // blank. The eccentricity is missing from the table since its decimal point is not written.
    const Field fields[] = {
        {8, 8, &set.inclination_deg, "inclination"},      {17, 8, &set.ascending_node_deg, "ascending node"},
        {34, 8, &set.perigee_deg, "argument of perigee"}, {43, 8, &set.mean_anomaly_deg, "mean anomaly"},
        {52, 11, &set.mean_motion, "mean motion"},
    };
    bool good = true;
    for (const Field& field : fields) {
      const std::optional<double> value = number_of(second.substr(field.column, field.width));
      if (!value) {
        problem_2(std::string("bad ") + field.what + " " + quoted(second.substr(field.column, field.width)));
        good = false;
        break;
      }
      *field.into = *value;
    }
    // The break above leaves only the inner loop; this skips the rest of the pair.
    if (!good) continue;
    const std::optional<double> eccentricity = implied_point(second.substr(26, 7));
    if (!eccentricity) {
      problem_2("bad eccentricity " + quoted(second.substr(26, 7)));
      continue;
    }
    set.eccentricity = *eccentricity;
    set.catalogue_number = *number_1;
    set.epoch_days = *epoch;
    if (const auto fault = element_fault(set)) {
      problem_2(*fault);
      continue;
    }
    reading.sets.push_back(std::move(set));
  }
}

// ---- The OMM forms: named values ----

using NamedValues = std::map<std::string, std::string, std::less<>>;

// "2026-12-20T12:34:56.789", "2026-354T12:34:56" (a day of the year), with or
// without a closing "Z".
std::optional<double> omm_epoch(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
  // Without a "T" the whole text is the date, and the time stays at midnight.
  const std::size_t t = text.find('T');
  const std::string_view date = text.substr(0, t);
  std::optional<long> days;
  if (date.size() == 10) {
    if (const auto civil = parse_date(date)) days = days_from_civil(*civil);
  } else if (date.size() == 8 && date[4] == '-') {
    const std::optional<long> year = whole_of(date.substr(0, 4));
    const std::optional<long> day = whole_of(date.substr(5));
    // The day is checked against the length of its own year, so 366 passes only in a leap year.
    // "2026-354" is then 1 January plus 353 days.
    if (year && day && *year >= 1 && *day >= 1 && *day <= days_in_year(int(*year))) {
      days = days_from_civil({int(*year), 1, 1}) + (*day - 1);
    }
  }
  if (!days) return std::nullopt;
  double seconds = 0.0;
  if (t != std::string_view::npos) {
    const std::string_view time = text.substr(t + 1);
    // Eight characters are the least that "hh:mm:ss" needs; the length test also keeps the
    // positions used below inside the text.
    if (time.size() < 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
    const std::optional<long> hours = whole_of(time.substr(0, 2));
    const std::optional<long> minutes = whole_of(time.substr(3, 2));
    const std::optional<double> secs = number_of(time.substr(6));
    // Seconds may run to just under 61, which admits a leap second written as 60. 23:59:60 then
    // comes to 86400 seconds, the start of the next day.
    if (!hours || !minutes || !secs || *hours > 23 || *hours < 0 || *minutes > 59 || *minutes < 0 || *secs < 0.0 ||
        *secs >= 61.0) {
      return std::nullopt;
    }
    seconds = double(*hours) * 3600.0 + double(*minutes) * 60.0 + *secs;
  }
  // The time becomes a fraction of a day: 12:00:00 is 43200 / 86400 = 0.5.
  return double(*days) + seconds / seconds_per_day;
}

// An element set from the values of one OMM, or the reason it is bad.
std::optional<ElementSet> omm_set(const NamedValues& values, int line, std::string& reason) {
  ElementSet set;
  set.line = line;
  // Keeps a missing value apart from an unreadable one, so the reason can say "no EPOCH" or "bad
  // EPOCH". The view it returns points into values and lasts as long as that map does.
  auto value_of = [&](std::string_view key) -> std::optional<std::string_view> {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return std::string_view(found->second);
  };
  // The name is the one optional value; without it the set stays nameless and is still accepted.
  if (const auto name = value_of("OBJECT_NAME")) set.name = std::string(trimmed(*name));
  const auto number_text = value_of("NORAD_CAT_ID");
  if (!number_text) {
    reason = "no NORAD_CAT_ID";
    return std::nullopt;
  }
  const std::optional<long> number = whole_of(*number_text);
  if (!number) {
    reason = "bad NORAD_CAT_ID " + quoted(*number_text);
    return std::nullopt;
  }
  set.catalogue_number = *number;
  const auto epoch_text = value_of("EPOCH");
  if (!epoch_text) {
    reason = "no EPOCH";
    return std::nullopt;
  }
  const std::optional<double> epoch = omm_epoch(*epoch_text);
  if (!epoch) {
    reason = "bad EPOCH " + quoted(*epoch_text) + " (YYYY-MM-DDThh:mm:ss)";
    return std::nullopt;
  }
  set.epoch_days = *epoch;
  struct Field {
    const char* key;
    double* into;
  };
  const Field fields[] = {
      {"MEAN_MOTION", &set.mean_motion},       {"ECCENTRICITY", &set.eccentricity},
      {"INCLINATION", &set.inclination_deg},   {"RA_OF_ASC_NODE", &set.ascending_node_deg},
      {"ARG_OF_PERICENTER", &set.perigee_deg}, {"MEAN_ANOMALY", &set.mean_anomaly_deg},
  };
  // Stops at the first missing or bad value. A json null arrives here as an empty text, which is
  // not a number, so it is reported as bad and not as missing.
  for (const Field& field : fields) {
    const auto text = value_of(field.key);
    if (!text) {
      reason = std::string("no ") + field.key;
      return std::nullopt;
    }
    const std::optional<double> value = number_of(*text);
    if (!value) {
      reason = std::string("bad ") + field.key + " " + quoted(*text);
      return std::nullopt;
    }
    *field.into = *value;
  }
  // Applies the limits used for two-line sets; each value has been read by now, so only its size
  // is in question.
  if (const auto fault = element_fault(set)) {
    reason = *fault;
    return std::nullopt;
  }
  return set;
}

// The common end of the csv, json and xml readers: a record becomes either a set or a problem at
// its line, and the caller goes on with the next record.
void add_omm(const NamedValues& values, int line, ElementReading& reading) {
  std::string reason;
  if (std::optional<ElementSet> set = omm_set(values, line, reason)) {
    reading.sets.push_back(std::move(*set));
  } else {
    reading.problems.push_back({line, std::move(reason)});
  }
}

// ---- csv ----

// The fields of one csv record; quoted fields may hold commas and doubled quotes.
std::optional<std::vector<std::string>> csv_fields(std::string_view line) {
  // Starts with one field, and each comma outside quotes opens another. "a,,b" therefore gives
  // three fields, and a comma at the end gives an empty last one.
  std::vector<std::string> fields(1);
  bool quoted_field = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted_field) {
      // A doubled quote has to be recognised before the single one that closes the field. The
      // field "a ""b"" c" in quotes is read as a "b" c.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted_field = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted_field = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  // The text was split into lines beforehand, so a quoted field cannot continue on the next line
  // and an open quote spoils the record.
  if (quoted_field) return std::nullopt;
  return fields;
}

// The first line that is not blank and splits into fields is the header; later lines are matched
// to it by position. Columns may stand in any order, and names that omm_set does not ask for have
// no effect.
void read_omm_csv(const std::vector<std::string_view>& lines, ElementReading& reading) {
  std::vector<std::string> header;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = int(i) + 1;
    if (trimmed(lines[i]).empty()) continue;
    const std::optional<std::vector<std::string>> fields = csv_fields(lines[i]);
    if (!fields) {
      reading.problems.push_back({number, "a quote left open"});
      continue;
    }
    if (header.empty()) {
      header = *fields;
      for (std::string& name : header) name = std::string(trimmed(name));
      continue;
    }
    // Equal counts are what allows both lists to be walked with one index below. They also catch a
    // stray comma, which would shift values under the wrong names.
    if (fields->size() != header.size()) {
      reading.problems.push_back(
          {number, std::to_string(fields->size()) + " fields, the header has " + std::to_string(header.size())});
      continue;
    }
    NamedValues values;
    for (std::size_t k = 0; k < header.size(); ++k) values[header[k]] = (*fields)[k];
    add_omm(values, number, reading);
  }
}

// ---- json: an array of flat objects (or one object) ----

struct JsonScan {
  // The scanner moves forward only: at is the next character to read, line the number of the line
  // it is on, and fault the first thing found wrong, empty while all is well.
  std::string_view text;
  std::size_t at = 0;
  int line = 1;
  std::string fault;

  // The only place where line is raised, which is why the other methods come through here before
  // they look at a character.
  void skip_blanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) {
      if (text[at] == '\n') ++line;
      ++at;
    }
  }
  // Steps over blanks whether or not c follows, but consumes the character only on a match.
  // Callers can therefore try one character and then another.
  bool take(char c) {
    skip_blanks();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Keeps the first message, since later ones would only follow from it, and returns false so that
  // a caller can report and leave in one statement.
  bool fail(std::string why) {
    if (fault.empty()) fault = std::move(why);
    return false;
  }
  bool string(std::string& out) {
    skip_blanks();
    if (!take('"')) return fail("a string expected");
    out.clear();
    while (at < text.size() && text[at] != '"') {
      char c = text[at++];
      if (c == '\n') return fail("a line break in a string");
      if (c == '\\') {
        // A backslash as the last character of the text leaves the loop and ends in the message
        // for an open string.
        if (at >= text.size()) break;
        const char e = text[at++];
        switch (e) {
          case 'n':
            c = '\n';
            break;
          case 't':
            c = '\t';
            break;
          case 'r':
            c = '\r';
            break;
          case 'b':
            c = '\b';
            break;
          case 'f':
            c = '\f';
            break;
          case 'u': {
            // Element sets name objects in ASCII; anything else reads as "?".
            if (at + 4 > text.size()) return fail("a bad \\u escape");
            unsigned code = 0;
            const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 4, code, 16);
            // All four characters must be hexadecimal digits; from_chars alone would be content
            // with "41" out of "41zz".
            if (error != std::errc() || end != text.data() + at + 4) return fail("a bad \\u escape");
            at += 4;
            c = code < 0x80 ? char(code) : '?';
            break;
          }
          // Quotes, backslashes and slashes stand for themselves after a backslash, and so does a
          // letter with no case above.
          default:
            c = e;
        }
      }
      out += c;
    }
    if (at >= text.size()) return fail("a string left open");
    ++at;
    return true;
  }
  // A scalar as its text (a string's content, a number's digits, "" for null).
  bool scalar(std::string& out) {
    skip_blanks();
    if (at < text.size() && text[at] == '"') return string(out);
    // An unquoted word runs to the next comma, closing bracket or blank. A nested array or object
    // starts such a word and is refused as a bad value, because only flat objects are read.
    const std::size_t start = at;
    while (at < text.size() && std::string_view(",}] \t\r\n").find(text[at]) == std::string_view::npos) ++at;
    const std::string_view word = text.substr(start, at - start);
    if (word == "null") {
      out.clear();
      return true;
    }
    if (word == "true" || word == "false" || number_of(word)) {
      out = std::string(word);
      return true;
    }
    return fail(word.empty() ? "a value expected" : "a bad value " + quoted(word));
  }
  bool object(NamedValues& values) {
    if (!take('{')) return fail("an object expected");
    if (take('}')) return true;
    // A comma obliges another key, so {"A":1,} fails with "a string expected". When a key occurs
    // twice, the later value replaces the earlier one.
    do {
      std::string key, value;
      if (!string(key)) return false;
      if (!take(':')) return fail("':' expected after " + quoted(key));
      if (!scalar(value)) return false;
      values[key] = value;
    } while (take(','));
    if (!take('}')) return fail("',' or '}' expected");
    return true;
  }
};

void read_omm_json(std::string_view text, ElementReading& reading) {
  JsonScan scan;
  scan.text = text;
  scan.skip_blanks();
  const bool list = scan.take('[');
  // An empty array skips the loop and gives neither sets nor problems. Without an opening bracket
  // the loop runs exactly once, for a single object.
  if (!list || !scan.take(']')) {
    do {
      scan.skip_blanks();
      // Taken after the blanks are skipped, so that it is the line of the opening brace.
      const int line = scan.line;
      NamedValues values;
      // A syntax error ends the loop, while sets from earlier objects stay in the reading. A
      // well-formed object with bad elements does not come this way: add_omm records it and the
      // loop goes on.
      if (!scan.object(values)) break;
      add_omm(values, line, reading);
    } while (list && scan.take(','));
    if (scan.fault.empty() && list && !scan.take(']')) scan.fail("',' or ']' expected");
  }
  scan.skip_blanks();
  if (scan.fault.empty() && scan.at != text.size()) scan.fail("text after the end of the document");
  // A json error spoils what follows it: one message, and nothing is read after it.
  if (!scan.fault.empty()) reading.problems.push_back({scan.line, "bad json: " + scan.fault});
}

// ---- xml: the leaf elements of each <omm> ----

std::string xml_text(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    // Without a semicolon the entity is left empty, matches none of the five names, and the
    // ampersand is kept as it stands. The same happens to a numeric reference.
    const std::size_t end = raw.find(';', i);
    const std::string_view entity = raw.substr(i + 1, end == std::string_view::npos ? 0 : end - i - 1);
    const std::pair<std::string_view, char> known[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    const auto match =
        std::find_if(std::begin(known), std::end(known), [&](const auto& k) { return k.first == entity; });
    if (match == std::end(known)) {
      out += '&';
      continue;
    }
    out += match->second;
    // Continues behind the semicolon, so decoded text is not decoded again: "&amp;lt;" becomes
    // "&lt;" and no further.
    i = end;
  }
  return std::string(trimmed(out));
}

void read_omm_xml(std::string_view text, ElementReading& reading) {
  auto line_at = [&](std::size_t position) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(position), '\n'));
  };
  std::size_t from = 0;
  bool any = false;
  for (;;) {
    // The search also hits longer names that begin the same way, such as <ommSet>, so the
    // character after the name must be ">" or a blank.
    std::size_t start = text.find("<omm", from);
    while (start != std::string_view::npos && start + 4 < text.size() && text[start + 4] != '>' &&
           text[start + 4] != ' ' && text[start + 4] != '\t' && text[start + 4] != '\n' && text[start + 4] != '\r') {
      start = text.find("<omm", start + 4);
    }
    if (start == std::string_view::npos) break;
    any = true;
    const std::size_t end = text.find("</omm>", start);
    if (end == std::string_view::npos) {
      // With no closing tag there is no telling where this element ends, so the reading stops
      // here. Sets from earlier elements are kept.
      reading.problems.push_back({line_at(start), "an <omm> element that is never closed"});
      return;
    }
    const std::string_view body = text.substr(start, end - start);
    NamedValues values;
    // Every <NAME>text</NAME> with no element inside it.
    for (std::size_t open = body.find('<', 1); open != std::string_view::npos; open = body.find('<', open + 1)) {
      const std::size_t close = body.find('>', open);
      if (close == std::string_view::npos) break;
      std::string_view tag = body.substr(open + 1, close - open - 1);
      // Closing tags, comments, declarations and tags that close themselves hold no value.
      if (tag.empty() || tag.front() == '/' || tag.front() == '!' || tag.front() == '?' || tag.back() == '/') continue;
      // Cuts off attributes: <MEAN_MOTION units="rev/day"> is stored under MEAN_MOTION.
      tag = tag.substr(0, tag.find_first_of(" \t\r\n"));
      const std::size_t content_end = body.find('<', close);
      if (content_end == std::string_view::npos) break;
      const std::string closing = "</" + std::string(tag) + ">";
      // A leaf is followed directly by its own closing tag. For a group such as <meanElements> the
      // next tag is a child, so the group is passed over and its children are found on later
      // turns.
      if (body.substr(content_end, closing.size()) != closing) continue;
      values[std::string(tag)] = xml_text(body.substr(close + 1, content_end - close - 1));
    }
    add_omm(values, line_at(start), reading);
    // Six is the length of "</omm>"; the next search starts behind it.
    from = end + 6;
  }
  if (!any) reading.problems.push_back({1, "no <omm> element"});
}

// The first character that is not blank decides for json and xml, and the first line that is not
// blank for the rest. Csv needs both a comma and MEAN_MOTION there, so a title line with a comma
// in it still counts as two-line. Empty text also falls to the two-line form and yields nothing.
ElementForm form_of(std::string_view text, const std::vector<std::string_view>& lines) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (text[first] == '[' || text[first] == '{')) return ElementForm::omm_json;
  if (first != std::string_view::npos && text[first] == '<') return ElementForm::omm_xml;
  for (const std::string_view line : lines) {
    if (trimmed(line).empty()) continue;
    return line.find(',') != std::string_view::npos && line.find("MEAN_MOTION") != std::string_view::npos
               ? ElementForm::omm_csv
               : ElementForm::two_line;
  }
  return ElementForm::two_line;
}

}  // namespace

ElementReading read_element_sets(std::string_view text) {
  ElementReading reading;
  // The byte order mark must go before the form is decided, because it would hide an opening
  // bracket or the "1 " of a first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::vector<std::string_view> lines = lines_of(text);
  reading.form = form_of(text, lines);
  switch (reading.form) {
    case ElementForm::two_line:
      read_two_line(lines, reading);
      break;
    case ElementForm::omm_csv:
      read_omm_csv(lines, reading);
      break;
    case ElementForm::omm_json:
      read_omm_json(text, reading);
      break;
    case ElementForm::omm_xml:
      read_omm_xml(text, reading);
      break;
  }
  std::stable_sort(reading.problems.begin(), reading.problems.end(),
                   [](const ElementProblem& a, const ElementProblem& b) { return a.line < b.line; });
  return reading;
}

const char* element_form_name(ElementForm form) {
  switch (form) {
    case ElementForm::two_line:
      return "two-line elements";
    case ElementForm::omm_csv:
      return "OMM csv";
    case ElementForm::omm_json:
      return "OMM json";
    case ElementForm::omm_xml:
      return "OMM xml";
  }
  // Reached only by a value that is none of the enumerators; the switch has no default, so a
  // compiler can warn when a new form lacks a name.
  return "";
}
