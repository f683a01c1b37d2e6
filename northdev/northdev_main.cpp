// northdev: shows the magnetic deviation map until a key is pressed, then
// leaves the text screen blank with the cursor at the top left.
//
//   northdev             show the map (what the main program runs)
//   northdev --png FILE  write the map as a PNG instead
//   northdev --help      say so

#include "northdev/deviation_map_block.h"
#include "northdev/map_labels.h"
#include "northdev/picture_format.h"
#include "northdev/png_export.h"
#include "northdev/terminal_colours.h"
#include "northdev/terminal_picture.h"
#include "northdev/terminal_session.h"
#include "northdev/viewer_checks.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr int exit_shown = 0;
constexpr int exit_refused = 255;  // a refusal or a break
constexpr int exit_usage = 2;

constexpr const char* usage_text =
    "Usage: northdev [--png FILE | --help]\n"
    "Shows the 1990 magnetic deviation map of the United States until a key is pressed.\n"
    "  --png FILE  write the map to FILE as a 640 x 480 PNG picture and end\n"
    "  --help      show this text\n";

void write_error(const std::string& text) {
  [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

int refuse(ViewerRefusal refusal) {
  write_error(refusal_text(refusal));
  return exit_refused;
}

// The picture as display colours, or nothing when memory runs out.
bool decode_map(std::vector<std::uint8_t>& rgba, bool& damaged) {
  damaged = false;
  try {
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

int show_map() {
  std::vector<std::uint8_t> rgba;
  bool damaged = false;
  if (!decode_map(rgba, damaged)) {
    if (damaged) {
      write_error("\r\nnorthdev: the built-in map is damaged.\r\n");
      return exit_refused;
    }
    return refuse(ViewerRefusal::insufficient_memory);
  }

  const bool is_terminal = ::isatty(STDOUT_FILENO) == 1;
  const int colours = is_terminal ? terminal_colours(STDOUT_FILENO) : -1;
  const bool env_colours = is_terminal && colours == 0 && environment_knows_colours(environ);
  if (const ViewerRefusal refusal = check_display(is_terminal, colours, env_colours); refusal != ViewerRefusal::none) {
    return refuse(refusal);
  }

  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    size.ws_col = 80;
    size.ws_row = 25;
    size.ws_xpixel = 0;
    size.ws_ypixel = 0;
  }
  const int cell_width = size.ws_xpixel ? size.ws_xpixel / size.ws_col : 0;
  const int cell_height = size.ws_ypixel ? size.ws_ypixel / size.ws_row : 0;

  TerminalPicture shown;
  try {
    shown = render_terminal_picture(rgba, deviation_map_labels(), environ, size.ws_col, size.ws_row, cell_width,
                                    cell_height);
  } catch (const std::bad_alloc&) {
    return refuse(ViewerRefusal::insufficient_memory);
  }

  TerminalSession session;
  if (!open_session(session, STDOUT_FILENO, shown.erase)) return refuse(ViewerRefusal::ega_required);
  write_all(session, blank_screen_bytes() + shown.bytes);
  const KeyOutcome outcome = wait_for_key(session);
  close_session(session);
  return outcome == KeyOutcome::key ? exit_shown : exit_refused;
}

int write_png(const char* path) {
  std::vector<std::uint8_t> rgba;
  bool damaged = false;
  if (!decode_map(rgba, damaged)) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return show_map();
  const std::string_view first = argv[1];
  if (argc == 2 && (first == "--help" || first == "-h")) {
    std::fputs(usage_text, stdout);
    return exit_shown;
  }
  if (argc == 3 && first == "--png") return write_png(argv[2]);
  std::fputs(usage_text, stderr);
  return exit_usage;
}
