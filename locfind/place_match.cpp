#include "locfind/place_match.h"

#include <array>

#include "locfind/state_choices.h"

namespace locfind {

namespace {

// U+00C0 to U+017F without their accents, lower case; "" for the signs of
// that range (multiplication, division).
constexpr std::array<std::string_view, 0x180 - 0xC0> latin_folded = {
    "a", "a", "a",  "a",  "a", "a", "ae", "c",   // U+00C0
    "e", "e", "e",  "e",  "i", "i", "i",  "i",   // U+00C8
    "d", "n", "o",  "o",  "o", "o", "o",  "",    // U+00D0
    "o", "u", "u",  "u",  "u", "y", "th", "ss",  // U+00D8
    "a", "a", "a",  "a",  "a", "a", "ae", "c",   // U+00E0
    "e", "e", "e",  "e",  "i", "i", "i",  "i",   // U+00E8
    "d", "n", "o",  "o",  "o", "o", "o",  "",    // U+00F0
    "o", "u", "u",  "u",  "u", "y", "th", "y",   // U+00F8
    "a", "a", "a",  "a",  "a", "a", "c",  "c",   // U+0100
    "c", "c", "c",  "c",  "c", "c", "d",  "d",   // U+0108
    "d", "d", "e",  "e",  "e", "e", "e",  "e",   // U+0110
    "e", "e", "e",  "e",  "g", "g", "g",  "g",   // U+0118
    "g", "g", "g",  "g",  "h", "h", "h",  "h",   // U+0120
    "i", "i", "i",  "i",  "i", "i", "i",  "i",   // U+0128
    "i", "i", "ij", "ij", "j", "j", "k",  "k",   // U+0130
    "k", "l", "l",  "l",  "l", "l", "l",  "l",   // U+0138
    "l", "l", "l",  "n",  "n", "n", "n",  "n",   // U+0140
    "n", "n", "n",  "n",  "o", "o", "o",  "o",   // U+0148
    "o", "o", "oe", "oe", "r", "r", "r",  "r",   // U+0150
    "r", "r", "s",  "s",  "s", "s", "s",  "s",   // U+0158
    "s", "s", "t",  "t",  "t", "t", "t",  "t",   // U+0160
    "u", "u", "u",  "u",  "u", "u", "u",  "u",   // U+0168
    "u", "u", "u",  "u",  "w", "w", "y",  "y",   // U+0170
    "y", "z", "z",  "z",  "z", "z", "z",  "s",   // U+0178
};

// Marks that join the letters around them rather than part words: the
// apostrophe, the typographic one, the Hawaiian okina, the grave accent.
bool joins_letters(char32_t c) { return c == '\'' || c == 0x2019 || c == 0x02BB || c == 0x2018 || c == '`'; }

// Abbreviations as they stand in place names, and the words they are for.
struct Abbreviation {
  std::string_view short_form;
  std::string_view word;
};
constexpr Abbreviation abbreviations[] = {
    {"st", "saint"},     {"ste", "sainte"},  {"mt", "mount"},     {"mtn", "mountain"}, {"ft", "fort"},
    {"pt", "point"},     {"hts", "heights"}, {"spgs", "springs"}, {"spg", "spring"},   {"jct", "junction"},
    {"twp", "township"}, {"ctr", "center"},  {"vlg", "village"},  {"bch", "beach"},    {"hbr", "harbor"},
};

// One code point from UTF-8 at text[i], i moved past it; a byte that starts
// no well-formed sequence is one code point of its own, U+FFFD.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  const unsigned char first = static_cast<unsigned char>(text[i++]);
  if (first < 0x80) return first;
  int extra = 0;
  char32_t value = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    extra = 1;
    value = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    extra = 2;
    value = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    extra = 3;
    value = first & 0x07;
  } else {
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    value = (value << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra);
  return value;
}

// Appends the folded letters of one code point; false for a break between words.
bool append_folded(std::string& out, char32_t c) {
  if (c >= 'A' && c <= 'Z') {
    out += static_cast<char>(c - 'A' + 'a');
  } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
    out += static_cast<char>(c);
  } else if (c >= 0xC0 && c < 0x180 && !latin_folded[c - 0xC0].empty()) {
    out += latin_folded[c - 0xC0];
  } else {
    return false;
  }
  return true;
}

// The folded words of a name into out, one blank between them.
void fold_letters(std::string_view name, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < name.size();) {
    const unsigned char byte = static_cast<unsigned char>(name[i]);
    if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {  // most of every name
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    const char32_t c = next_code_point(name, i);
    if (joins_letters(c)) continue;
    if (!append_folded(out, c) && !out.empty() && out.back() != ' ') out += ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
}

std::string_view written_out(std::string_view word) {
  if (word.size() < 2 || word.size() > 4) return word;  // as short as the table's
  for (const Abbreviation& abbreviation : abbreviations)
    if (word == abbreviation.short_form) return abbreviation.word;
  return word;
}

// Calls for each blank-parted word of folded letters.
template <class Visit>
void each_word(std::string_view letters, Visit visit) {
  std::size_t start = 0;
  while (start < letters.size()) {
    std::size_t end = letters.find(' ', start);
    if (end == std::string_view::npos) end = letters.size();
    visit(letters.substr(start, end - start));
    start = end + 1;
  }
}

bool has_abbreviation(std::string_view letters) {
  bool found = false;
  each_word(letters, [&](std::string_view word) { found = found || written_out(word) != word; });
  return found;
}

void key_from_letters(std::string_view letters, std::string& out) {
  out.clear();
  each_word(letters, [&](std::string_view word) {
    if (!out.empty()) out += ' ';
    out += written_out(word);
  });
}

bool holds_whole_words(const std::string& key, const std::string& part) {
  return (" " + key + " ").find(" " + part + " ") != std::string::npos;
}

}  // namespace

std::string place_letters(std::string_view name) {
  std::string letters;
  fold_letters(name, letters);
  return letters;
}

std::string place_key(std::string_view name) {
  std::string key;
  key_from_letters(place_letters(name), key);
  return key;
}

PlaceSearch place_search(std::string_view part) {
  PlaceSearch search;
  fold_letters(part, search.letters);
  key_from_letters(search.letters, search.key);
  return search;
}

bool place_name_holds(PlaceSearch& search, std::string_view name) {
  if (search.key.empty()) return false;
  fold_letters(name, search.name_letters);
  if (search.name_letters.find(search.letters) != std::string::npos) return true;
  // Where neither has an abbreviation the keys are the letters.
  if (search.key == search.letters && !has_abbreviation(search.name_letters)) return false;
  key_from_letters(search.name_letters, search.name_key);
  return search.name_key.find(search.key) != std::string::npos;
}

bool place_name_holds(std::string_view name, std::string_view part) {
  PlaceSearch search = place_search(part);
  return place_name_holds(search, name);
}

std::vector<PlaceRow> places_named(const std::vector<PlaceRow>& rows, std::string_view typed) {
  std::vector<PlaceRow> exact, within;
  const std::string key = place_key(typed);
  if (key.empty()) return exact;
  for (const PlaceRow& row : rows) {
    const std::string row_key = place_key(row.name);
    if (row_key == key) {
      exact.push_back(row);
    } else if (exact.empty() && holds_whole_words(row_key, key)) {
      within.push_back(row);
    }
  }
  return exact.empty() ? within : exact;
}

int find_state_number(std::string_view typed) {
  const std::string key = place_letters(typed);
  std::string letters;  // "N.Y." and "n y" are the code "ny"
  for (char c : key)
    if (c != ' ') letters += c;
  if (letters.empty()) return 0;
  for (int number = 1; number <= state_count; ++number) {
    const ViewerChoice& choice = viewer_command[static_cast<std::size_t>(number - 1)];
    const std::string code = place_letters(state_file_name(choice.command).substr(3));
    if (letters == code || key == place_letters(choice.state)) return number;
    if (code == "de" && key == "delaware") return number;
    if (code == "dc" && (key == "district of columbia" || key == "washington dc")) return number;
  }
  return 0;
}

std::string utf8_from_cp437(std::string_view typed) {
  // The letters of the PC character set's upper half (0x80..0xA5), and its ß.
  static constexpr char16_t upper_letters[] = {
      0xC7, 0xFC, 0xE9, 0xE2, 0xE4,   0xE0,  0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE,
      0xEC, 0xC4, 0xC5, 0xC9, 0xE6,   0xC6,  0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6,
      0xDC, 0xA2, 0xA3, 0xA5, 0x20A7, 0x192, 0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1,
  };
  std::string out;
  for (char byte : typed) {
    const unsigned char c = static_cast<unsigned char>(byte);
    char32_t code_point = c;
    if (c >= 0x80) {
      if (c - 0x80u < std::size(upper_letters)) {
        code_point = upper_letters[c - 0x80];
      } else if (c == 0xE1) {
        code_point = 0xDF;
      } else {
        code_point = 0xFFFD;  // a sign or a line drawing: a break between words
      }
    }
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
      out += static_cast<char>(0xC0 | (code_point >> 6));
      out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code_point >> 12));
      out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
  }
  return out;
}

}  // namespace locfind
