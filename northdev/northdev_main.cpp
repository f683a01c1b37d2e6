// northdev: shows the magnetic deviation map until a key is pressed, then
// leaves the text screen blank with the cursor at the top left.
//
//   northdev                     the stored 1990 map (what the main program runs)
//   northdev --year YEAR         the map of 1 January of YEAR, drawn from the field model
//   northdev --date YYYY-MM-DD   the map of that day
//   northdev [...] --png FILE    write the map as a PNG instead
//   northdev --help | --version

#include "console/real/terminal_restore.h"
#include "console/real/write_all.h"
#include "console/version.h"
#include "geomag/built_in_models.h"
#include "northdev/deviation_map_block.h"
#include "northdev/map_labels.h"
#include "northdev/map_scene.h"
#include "northdev/picture_format.h"
#include "northdev/png_export.h"
#include "northdev/viewer_checks.h"
#include "northdev/year_map.h"
#include "termpic/terminal_controls.h"
#include "termpic/terminal_examine.h"
#include "termpic/terminal_session.h"

#include <getopt.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr int exit_shown = 0;
constexpr int exit_refused = 255;  // a refusal or a break
constexpr int exit_usage = 2;

constexpr const char* usage_text =
    "Usage: northdev [--year YEAR | --date YYYY-MM-DD] [--png FILE]\n"
    "       northdev --help | --version\n"
    "Shows the magnetic deviation map of the United States until a key is pressed:\n"
    "the stored map of October 1990, or the map of another date drawn from the\n"
    "IGRF-14 field model.\n"
    "  --year YEAR        the map of 1 January of YEAR, 1900 to 2030\n"
    "  --date YYYY-MM-DD  the map of that day, 1900-01-01 to 2030-01-01\n"
    "  --png FILE         write the map to FILE as a 640 x 480 PNG picture and end\n"
    "  --help             show this text and end\n"
    "  --version          show the version and end\n";

constexpr int first_year = 1900;  // the field model's span
constexpr int last_year = 2030;

void write_error(const std::string& text) { write_all(STDERR_FILENO, text); }

int refuse(ViewerRefusal refusal) {
  write_error(refusal_text(refusal));
  return exit_refused;
}

// What is shown: the stored map, or the map of a date drawn now.
struct MapChoice {
  std::optional<MapDate> date;
  std::vector<MapLabel> labels;  // filled in with the picture
  VectorScene scene;             // the same map as lines, for drawing it in cells
};

// The picture as display colours, or nothing when memory runs out.
bool decode_map(MapChoice& choice, std::vector<std::uint8_t>& rgba, bool& damaged) {
  damaged = false;
  try {
    if (choice.date) {
      const auto map = draw_year_map(igrf14_model(), *choice.date);
      if (!map) {
        damaged = true;
        return false;
      }
      rgba = year_map_rgba(*map);
      choice.labels = year_map_labels(*map);
      choice.scene = year_map_scene(*map);
      return true;
    }
    choice.labels = deviation_map_labels();
    choice.scene = stored_map_scene();
    Picture picture;
    if (read_picture(deviation_map_block(), picture) != PictureFault::none) {
      damaged = true;
      return false;
    }
    rgba.assign(static_cast<std::size_t>(picture_width) * picture_height * 4, 0);
    picture_to_rgba(picture, rgba);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

int show_map(MapChoice& choice) {
  std::vector<std::uint8_t> rgba;
  bool damaged = false;
  if (!decode_map(choice, rgba, damaged)) {
    if (damaged) {
      write_error("\r\nnorthdev: the built-in map is damaged.\r\n");
      return exit_refused;
    }
    return refuse(ViewerRefusal::insufficient_memory);
  }

  const bool is_terminal = ::isatty(STDOUT_FILENO) == 1;
  // Without a description only a terminal known by its environment to show
  // pictures is drawn on (in its protocol, with plain cursor moves).
  const TerminalControls controls = is_terminal ? read_terminal_controls(STDOUT_FILENO) : TerminalControls{};
  const bool known_for_pictures =
      is_terminal && !controls.described && is_protocol(choose_method(environment_facts(environ, controls)));
  if (const ViewerRefusal refusal = check_display(is_terminal, controls.colours, known_for_pictures);
      refusal != ViewerRefusal::none) {
    return refuse(refusal);
  }

  TerminalSession session;
  if (!open_session(session, STDOUT_FILENO, "")) return refuse(ViewerRefusal::ega_required);
  const PictureSetup setup = examine_terminal(session, environ);
  TerminalPicture shown;
  try {
    const PictureSource source{rgba, picture_width, picture_height, &choice.scene};
    shown = render_terminal_picture(setup, source);
  } catch (const std::bad_alloc&) {
    close_session(session);
    return refuse(ViewerRefusal::insufficient_memory);
  }
  set_session_erase(session, shown.erase);
  session.picture = shown.bytes;
  write_all(session, blank_screen_bytes() + shown.bytes);
  const KeyOutcome outcome = wait_for_key(session);
  close_session(session);
  if (outcome == KeyOutcome::ended) {
    // Ended as the signal asked, the screen already given back.
    const int signal_number = ending_signal();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
  }
  return outcome == KeyOutcome::key ? exit_shown : exit_refused;
}

int write_png(MapChoice& choice, const char* path) {
  std::vector<std::uint8_t> rgba;
  bool damaged = false;
  if (!decode_map(choice, rgba, damaged)) {
    std::fprintf(stderr, "northdev: %s\n", damaged ? "the built-in map is damaged" : "Insufficient memory.");
    return exit_refused;
  }
  // A file-size limit or a FIFO's reader going away is a failed write that
  // we report, not the end of the process with a half-written temporary.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  const std::string failure = write_map_png(path, rgba);
  if (!failure.empty()) {
    std::fprintf(stderr, "northdev: cannot write %s: %s\n", path, failure.c_str());
    return 1;
  }
  return exit_shown;
}

int usage_error(const std::string& text) {
  std::fprintf(stderr, "northdev: %s\n", text.c_str());
  return exit_usage;
}

// A whole number of exactly `digits` digits.
std::optional<int> digits_value(std::string_view text, std::size_t digits) {
  if (text.size() != digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  static const option long_options[] = {
      {"png", required_argument, nullptr, 'p'},  {"year", required_argument, nullptr, 'y'},
      {"date", required_argument, nullptr, 'd'}, {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},    {nullptr, 0, nullptr, 0},
  };
  opterr = 0;  // our own one-line messages
  const char* png_path = nullptr;
  const char* year_text = nullptr;
  const char* date_text = nullptr;
  bool help = false;
  bool version = false;
  for (;;) {
    const int previous = optind;
    const int option = getopt_long(argc, argv, "+:h", long_options, nullptr);
    if (option == -1) break;
    // The word that held the option: argv[optind - 1] unless its value was the next word.
    const std::string word = argv[std::min(previous, argc - 1)];
    switch (option) {
      case 'p':
        png_path = optarg;
        break;
      case 'y':
        year_text = optarg;
        break;
      case 'd':
        date_text = optarg;
        break;
      case 'h':
        help = true;
        break;
      case 'V':
        version = true;
        break;
      case ':':
        return usage_error("option '" + word + "' needs a value (see northdev --help)");
      default:
        return usage_error("unknown option '" + word + "' (see northdev --help)");
    }
  }
  if (optind < argc)
    return usage_error(std::string("unexpected argument '") + argv[optind] + "' (see northdev --help)");
  if (help) {
    std::fputs(usage_text, stdout);
    return exit_shown;
  }
  if (version) {
    std::printf("northdev %.*s\n", static_cast<int>(skyvane_version.size()), skyvane_version.data());
    return exit_shown;
  }
  if (year_text && date_text) return usage_error("--year and --date cannot be given together");

  MapChoice choice;
  if (year_text) {
    const std::string_view text = year_text;
    const auto year = digits_value(text, text.size());
    if (text.empty() || text.size() > 4 || !year) {
      return usage_error("--year wants a year from 1900 to 2030, not '" + std::string(text) + "'");
    }
    if (*year < first_year || *year > last_year) {
      return usage_error("--year " + std::string(text) + " is outside the field model's years, 1900 to 2030");
    }
    choice.date = MapDate{*year, 1, 1};
  }
  if (date_text) {
    const auto date = parse_date(date_text);
    if (!date) return usage_error(std::string("--date wants a day as YYYY-MM-DD, not '") + date_text + "'");
    const bool after_last = date->year > last_year || (date->year == last_year && (date->month > 1 || date->day > 1));
    if (date->year < first_year || after_last) {
      return usage_error(std::string("--date ") + date_text +
                         " is outside the field model's days, 1900-01-01 to 2030-01-01");
    }
    choice.date = date;
  }
  if (png_path) return write_png(choice, png_path);
  return show_map(choice);
}
