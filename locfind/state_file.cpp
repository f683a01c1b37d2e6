#include "locfind/state_file.h"

#include <array>
#include <utility>

namespace locfind {

namespace {

// A place row, by its shape:
//   "Acres Green             39  33  24 N  104  53  46 W  Douglas"
// the name (starting with a character other than a blank), then blanks and
// the latitude's degrees, minutes and seconds (1 or 2 digits each) and N or
// S, then the longitude's (1 to 3 digits of degrees) and W or E, each item
// after blanks, then the county if any. A name may hold blanks: it ends at
// the first run of blanks after which the rest of the line has that shape.
// Blanks are the C locale's white space; a carriage return or line feed may
// stand only among the blanks that end the line.

// The C locale's white space, by byte: a table, as every byte of a file is tested.
constexpr auto white_bytes = [] {
  std::array<bool, 256> white{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) white[c] = true;
  return white;
}();

bool is_white(char c) { return white_bytes[static_cast<unsigned char>(c)]; }
bool is_line_end(char c) { return c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The rest of the line from a run of white space; false when it is no row.
class RowReader {
 public:
  explicit RowReader(std::string_view text) : text_(text) {}

  bool white() {
    const std::size_t start = at_;
    while (at_ < text_.size() && is_white(text_[at_])) ++at_;
    return at_ > start;
  }
  // 1 to `most` digits, then white space.
  bool number(int most, int& value) {
    std::size_t count = 0;
    value = 0;
    while (at_ < text_.size() && is_digit(text_[at_])) {
      if (++count > static_cast<std::size_t>(most)) return false;
      value = value * 10 + (text_[at_++] - '0');
    }
    return count > 0 && white();
  }
  bool letter(char a, char b, char& side) {
    if (at_ >= text_.size() || (text_[at_] != a && text_[at_] != b)) return false;
    side = text_[at_++];
    return true;
  }
  // After the hemisphere letter: the end, or white space and the county (the
  // rest without the white space that ends it, no line end inside).
  bool county(std::string& county) {
    if (at_ == text_.size()) return true;
    if (!white()) return false;
    std::size_t end = text_.size();
    while (end > at_ && is_white(text_[end - 1])) --end;
    const std::string_view found = text_.substr(at_, end - at_);
    for (char c : found)
      if (is_line_end(c)) return false;
    county.assign(found);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

bool read_row_tail(std::string_view tail, PlaceRow& row) {
  RowReader reader(tail);
  row.county.clear();
  return reader.white() && reader.number(2, row.latitude[0]) && reader.number(2, row.latitude[1]) &&
         reader.number(2, row.latitude[2]) && reader.letter('N', 'S', row.latitude_side) && reader.white() &&
         reader.number(3, row.longitude[0]) && reader.number(2, row.longitude[1]) &&
         reader.number(2, row.longitude[2]) && reader.letter('E', 'W', row.longitude_side) && reader.county(row.county);
}

bool read_row(std::string_view line, PlaceRow& row) {
  if (line.empty() || is_white(line[0])) return false;
  std::size_t at = 1;
  while (at < line.size()) {
    if (!is_white(line[at])) {
      ++at;
      continue;
    }
    if (read_row_tail(line.substr(at), row)) {
      row.name.assign(line.substr(0, at));
      return true;
    }
    // Past the run of white space: a later end of the name would hold it,
    // and a name holds no line end.
    for (; at < line.size() && is_white(line[at]); ++at)
      if (is_line_end(line[at])) return false;
  }
  return false;
}

double signed_degrees(const int (&dms)[3], bool negative) {
  const double value = dms[0] + dms[1] / 60.0 + dms[2] / 3600.0;
  return negative ? -value : value;
}

}  // namespace

bool next_place_row(std::string_view text, std::size_t& at, PlaceRow& row) {
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (read_row(line, row)) return true;
  }
  return false;
}

std::vector<PlaceRow> read_place_rows(std::string_view text) {
  std::vector<PlaceRow> rows;
  rows.reserve(text.size() / 64);  // a row is about 64 bytes
  PlaceRow row{};
  for (std::size_t at = 0; next_place_row(text, at, row);) rows.push_back(std::move(row));
  return rows;
}

double latitude_degrees(const PlaceRow& row) { return signed_degrees(row.latitude, row.latitude_side == 'S'); }

double longitude_degrees(const PlaceRow& row) { return signed_degrees(row.longitude, row.longitude_side == 'W'); }

}  // namespace locfind
