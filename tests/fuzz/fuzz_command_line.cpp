// Argument vectors as anyone may type them: the bytes are the words of one
// command line, parted at newlines and NUL bytes, the first word naming the
// program (skyvane5, locfind or northdev). The line runs through the program's
// command machinery in this process, its streams kept in memory. Whatever the
// words, the run ends with status 0, 1 or 2, a mistake says so, and every
// message is one line of its own beginning with the program's name, without
// control characters.
//
// Nothing leaves a folder of its own: the run's current folder and its
// configuration folder are a new temporary folder (with a small catalogue,
// element sets, sites and a skyline to name), standard input is a catalogue
// file there, and a word holding '/' is left unrun, so no path outside the
// folder (a terminal, a FIFO, /dev/zero) is read. northdev's command line is read up to
// what it asks for; the map is neither shown nor written. skyvane5's commands
// other than those listed below are left unrun.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/locfind_command.h"
#include "cli/skyvane_commands.h"
#include "northdev/northdev_command.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Each answers on its streams only and within a second; sky is left out, as
// it draws in the terminal and writes its pictures to files.
constexpr std::string_view run_commands[] = {"angles",     "declination", "sun-outage", "focal-length",
                                             "square-pad", "pier-mount",  "catalogue"};

constexpr std::string_view catalogue_text =
    "# Date: 2026-01-01\n"
    "97.0W C,Ku i=0.02 GALAXY 19 | GALAXY 25\n"
    "101W Ku DIRECTV 4S\n"
    "61.5E C INTELSAT 17\n";
constexpr std::string_view elements_text =
    "GALAXY 19\n"
    "1 28884U 05041A   26354.50000000  .00000000  00000-0  00000-0 0  9995\n"
    "2 28884   0.0150  85.1234 0002100 260.5000 186.4400  1.00271500    17\n";
constexpr std::string_view sites_text =
    "40.5 -105 1600 Fort Collins\n"
    "-17.7 178 Nadi\n";
constexpr std::string_view horizon_text =
    "0 5\n"
    "90 12.5\n"
    "200 2 # trees\n";

struct Folder {
  std::string path;
  std::string config;
  int input = -1;  // standard input's file, read again from its start each run
};

void write_text(const std::string& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// Made once and never destroyed: removed at exit, after the statics have gone.
const Folder& folder() {
  static const Folder& made = *[] {
    Folder& f = *new Folder;
    std::string name = (std::filesystem::temp_directory_path() / "skyvane-fuzz-XXXXXX").string();
    fuzz_check(mkdtemp(name.data()) != nullptr, "a temporary folder");
    f.path = name;
    f.config = f.path + "/config";
    std::filesystem::create_directories(f.config);
    write_text(f.path + "/catalogue", catalogue_text);
    write_text(f.path + "/elements", elements_text);
    write_text(f.path + "/sites", sites_text);
    write_text(f.path + "/horizon", horizon_text);
    fuzz_check(chdir(f.path.c_str()) == 0, "into the temporary folder");
    f.input = open("catalogue", O_RDONLY);
    fuzz_check(f.input >= 0 && dup2(f.input, STDIN_FILENO) == STDIN_FILENO, "standard input from the folder");
    std::atexit([] { std::filesystem::remove_all(folder().path); });
    return &f;
  }();
  return made;
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == '\n' || text[at] == '\0') {
      words.emplace_back(text.substr(start, at - start));
      start = at + 1;
    }
  }
  return words;
}

bool is_listed_command(std::string_view word) {
  return std::find(std::begin(run_commands), std::end(run_commands), word) != std::end(run_commands);
}

bool runs_elsewhere(const std::vector<std::string>& words) {
  if (std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.find('/') != std::string::npos; }))
    return true;
  if (words[0] != "skyvane5" || words.size() < 2) return false;
  for (const Command* command : skyvane_program.commands) {
    if (command->name == words[1]) return !is_listed_command(words[1]);
  }
  return false;
}

// northdev's command line without the map: what it asks for, checked.
int read_northdev_request(const ParsedOptions& parsed, CommandIo& io) {
  const MapRequest request = read_map_request(parsed, io);
  if (request.date) {
    const double year = decimal_year_of(*request.date);
    fuzz_check(year >= model_first_year(request.model) && year <= model_last_year(request.model),
               "a map date the model holds");
  }
  return 0;
}

const Command northdev_reading = northdev_command(read_northdev_request);
const Program northdev_reading_program = northdev_program(northdev_reading);

int run_northdev_reading(std::span<char* const> args, CommandIo& io) {
  return run_program(northdev_reading_program, args, io);
}

void check_messages(const std::string& err, const std::string& program) {
  std::size_t start = 0;
  while (start < err.size()) {
    const std::size_t end = err.find('\n', start);
    fuzz_check(end != std::string::npos, "a message ends its line");
    const std::string_view line(err.data() + start, end - start);
    fuzz_check(
        line.substr(0, program.size() + 1) == program + " " || line.substr(0, program.size() + 1) == program + ":",
        "a message begins with the program");
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      fuzz_check(byte >= 0x20 && byte != 0x7f, "no control character in a message");
    }
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Folder& place = folder();
  std::vector<std::string> words = words_of(std::string_view(reinterpret_cast<const char*>(data), size));
  int (*runner)(std::span<char* const>, CommandIo&) = nullptr;
  if (words[0] == "skyvane5") runner = run_skyvane_command_line;
  if (words[0] == "locfind") runner = run_locfind_command_line;
  if (words[0] == "northdev") runner = run_northdev_reading;
  // Started with no arguments each program is its full-screen one.
  if (runner == nullptr || words.size() < 2 || runs_elsewhere(words)) return 0;

  fuzz_check(lseek(place.input, 0, SEEK_SET) == 0, "standard input from its start");
  std::ostringstream out, err;
  CommandIo io{.out = out,
               .err = err,
               .program = words[0],
               .data_folder = SKYVANE_SOURCE_DATA,
               .config_home = place.config,
               .today = {2026, 3, 1}};
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  const int status = runner(std::span<char* const>(args.data(), args.size()), io);
  // What catalogue update wrote goes, so each run starts from the same files.
  std::filesystem::remove_all(place.config + "/skyvane");

  fuzz_check(status == 0 || status == 1 || status == 2, "a status of 0, 1 or 2");
  fuzz_check(status == 0 || !err.str().empty(), "a failure says why");
  check_messages(err.str(), words[0]);
  return 0;
}
