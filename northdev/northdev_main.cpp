// northdev: shows the magnetic deviation map until a key is pressed, then
// leaves the text screen blank with the cursor at the top left.
//
//   northdev                     the stored 1990 map (what the main program runs)
//   northdev --year YEAR         the map of 1 January of YEAR, drawn from the field model
//   northdev --date YYYY-MM-DD   the map of that day
//   northdev [...] --png FILE    write the map as a PNG instead
//   northdev --help | --version

#include "cli/command.h"
#include "cli/standard_io.h"
#include "console/real/terminal_restore.h"
#include "console/real/write_all.h"
#include "northdev/deviation_map_block.h"
#include "northdev/map_labels.h"
#include "northdev/map_scene.h"
#include "northdev/northdev_command.h"
#include "northdev/picture_format.h"
#include "northdev/png_export.h"
#include "northdev/viewer_checks.h"
#include "northdev/year_map.h"
#include "termpic/terminal_controls.h"
#include "termpic/terminal_examine.h"
#include "termpic/terminal_session.h"
#include "text/shown_text.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr int exit_shown = 0;
constexpr int exit_refused = 255;  // a refusal or a break

void write_error(const std::string& text) { write_all(STDERR_FILENO, text); }

int refuse(ViewerRefusal refusal) {
  write_error(refusal_text(refusal));
  return exit_refused;
}

// What is shown: the stored map, or the map of a date drawn now.
struct MapChoice {
  std::optional<MapDate> date;
  FieldModel model;              // of a map of a date
  std::vector<MapLabel> labels;  // filled in with the picture
  VectorScene scene;             // the same map as lines, for drawing it in cells
};

// The picture as display colours, or nothing when memory runs out.
bool decode_map(MapChoice& choice, std::vector<std::uint8_t>& rgba, bool& damaged) {
  damaged = false;
  try {
    if (choice.date) {
      const auto map = draw_year_map(choice.model, *choice.date);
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
  if (!shown.notice.empty()) write_error("northdev: " + shown.notice + "\n");
  if (outcome == KeyOutcome::ended) {
    // Ended as the signal asked, the screen already given back.
    die_by_signal(ending_signal());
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
    std::fprintf(stderr, "northdev: cannot write %s: %s\n", shown_text(path).c_str(), shown_text(failure).c_str());
    return 1;
  }
  return exit_shown;
}

}  // namespace

namespace {

int run_northdev(const ParsedOptions& parsed, CommandIo& io) {
  MapRequest request = read_map_request(parsed, io);
  MapChoice choice;
  choice.date = request.date;
  choice.model = std::move(request.model);
  if (request.png) return write_png(choice, request.png->c_str());
  return show_map(choice);
}

const Command command = northdev_command(run_northdev);
const Program program = northdev_program(command);

}  // namespace

int main(int argc, char** argv) {
  CommandIo io = standard_command_io("northdev");
  return finish_command(io, run_program(program, std::span<char* const>(argv, std::size_t(argc)), io));
}
