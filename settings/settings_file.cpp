#include "settings/settings_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/text.h"

namespace {

// Longer lines are no settings a person wrote; refusing them keeps a binary
// file given by mistake to one short message.
constexpr std::size_t longest_line = 4096;
constexpr std::size_t largest_file = 64 * 1024;
// How much of a key or value a message repeats.
constexpr std::size_t echoed_characters = 40;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Text repeated in a message: control bytes shown escaped, cut after `limit`
// bytes, so that a message is always one line and moves no cursor.
std::string escaped(std::string_view text, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == limit) {
      out += "...";
      break;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      static constexpr char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string echoed(std::string_view text) { return escaped(text, echoed_characters); }

std::optional<bool> yes_or_no(std::string_view value) {
  for (std::string_view yes : {"yes", "true", "on"})
    if (same_ignoring_case(value, yes)) return true;
  for (std::string_view no : {"no", "false", "off"})
    if (same_ignoring_case(value, no)) return false;
  return std::nullopt;
}

// The problem of one line, if any, its setting stored otherwise.
std::optional<std::string> read_line(std::string_view line, Settings& settings) {
  if (line.size() > longest_line) return "line longer than 4096 bytes";
  if (line.find('\0') != std::string_view::npos) return "a NUL byte in the line";
  const std::string_view text = trimmed(line);
  if (text.empty() || text.front() == '#') return std::nullopt;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return "expected KEY = VALUE, found '" + echoed(text) + "'";
  const std::string_view key = trimmed(text.substr(0, equals));
  const std::string_view value = trimmed(text.substr(equals + 1));
  if (key.empty()) return std::string("no key before '='");
  if (same_ignoring_case(key, "today")) {
    if (settings.today) return std::string("'today' is set twice");
    const std::optional<bool> answer = yes_or_no(value);
    if (!answer) return "today must be yes or no, not '" + echoed(value) + "'";
    settings.today = answer;
    return std::nullopt;
  }
  if (same_ignoring_case(key, "model")) {
    if (settings.model) return std::string("'model' is set twice");
    if (value.empty()) return std::string("model needs a value");
    settings.model = std::string(value);
    return std::nullopt;
  }
  return "unknown setting '" + echoed(key) + "' (today, model)";
}

}  // namespace

SettingsReading read_settings(std::string_view text) {
  SettingsReading reading;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    if (number == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") start += 3;  // an editor's byte-order mark
    const bool had_model = reading.settings.model.has_value();
    if (std::optional<std::string> problem = read_line(text.substr(start, end - start), reading.settings)) {
      reading.problem = SettingsProblem{number, std::move(*problem)};
      return reading;
    }
    if (!had_model && reading.settings.model) reading.model_line = number;
    start = end + 1;
  }
  return reading;
}

std::string settings_path(const std::optional<std::string>& config_home) {
  if (!config_home || config_home->empty()) return {};
  return *config_home + "/skyvane/skyvane.conf";
}

SettingsReading load_settings(const std::string& path) {
  SettingsReading reading;
  if (path.empty()) return reading;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A file that is there but cannot be read is the user's to mend. One we
    // cannot even see (a configuration folder we may not enter, a part of the
    // path that is a file) is no settings file: the programs start as without.
    const int error = errno;
    struct stat seen {};
    const bool there = ::stat(path.c_str(), &seen) == 0;
    if (error != ENOENT && (there || (error != EACCES && error != ENOTDIR)))
      reading.problem = SettingsProblem{0, std::strerror(error)};
    return reading;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reading.problem = SettingsProblem{0, std::strerror(errno)};  // a folder: "Is a directory"
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > largest_file) {
      reading.problem = SettingsProblem{0, "larger than 64 KB: not a settings file"};
      break;
    }
  }
  ::close(fd);
  if (reading.problem) return reading;
  return read_settings(text);
}

std::string settings_problem_text(const std::string& path, const SettingsProblem& problem) {
  std::string text = escaped(path, std::string_view::npos);
  if (problem.line > 0) text += ":" + std::to_string(problem.line);
  return text + ": " + problem.message;
}
