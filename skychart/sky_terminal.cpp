/*
 * Puts the sky chart on the terminal and keeps it there until a key ends the wait. The picture is
 * built in full inside an open session before anything is written, so running out of memory leaves
 * no half-drawn chart. From the opening on, both ways out close the session first and print their
 * message to err afterwards.
 */
#include "skychart/sky_terminal.h"

#include "termpic/terminal_examine.h"
#include "termpic/terminal_session.h"

#include <unistd.h>

#include <new>

extern char** environ;

int show_sky_until_key(const SkyChart& chart, SkyDrawing& drawing, std::ostream& err, const std::string& program) {
  if (::isatty(STDOUT_FILENO) != 1) {
    err << program << ": the chart is shown in a terminal; give --png, --svg or --format json\n";
    return 1;
  }
  TerminalSession session;
  if (!open_session(session, STDOUT_FILENO, "")) {
    err << program << ": the terminal cannot take keys one at a time\n";
    return 1;
  }
  TerminalPicture shown;
  try {
    const PictureSetup setup = examine_terminal(session, environ);
    const ChartFrame frame;
    const double aspect = static_cast<double>(frame.width) / frame.height;
    // The scene is for cells, also where it stands in for a protocol picture
    // that cannot be drawn: it fits the cells' place, which can take the
    // protocol's spare row.
    const CanvasPlace place = fit_canvas(setup.columns, setup.rows, setup.cell_width, setup.cell_height, false, aspect);
    std::vector<std::uint8_t> rgba;
    // Pixels are made only for a protocol picture; otherwise rgba stays empty and the scene alone
    // is drawn.
    if (is_protocol(setup.method)) rgba = sky_rgba(chart, frame, drawing);
    const VectorScene scene = sky_scene(chart, place.columns, place.rows, drawing);
    shown = render_terminal_picture(setup, {rgba, frame.width, frame.height, &scene, aspect});
  } catch (const std::bad_alloc&) {
    close_session(session);
    err << program << ": Insufficient memory.\n";
    return 1;
  }
  // The session gets the erase bytes and the picture before the first byte goes out.
  set_session_erase(session, shown.erase);
  session.picture = shown.bytes;
  write_all(session, blank_screen_bytes() + shown.bytes);
  const KeyOutcome outcome = wait_for_key(session);
  close_session(session);
  if (!shown.notice.empty()) err << program << ": " << shown.notice << "\n";
  // Success means a key was pressed; any other end of the wait gives status 1.
  return outcome == KeyOutcome::key ? 0 : 1;
}
