#pragma once

// The terminal while the map is up: keys raw and unechoed, the cursor hidden,
// and every way out (a key, Ctrl+C, a terminating signal) putting the text
// screen back blank with the cursor at row 1, column 1. Signals go through
// the console's restore layer: a stop (Ctrl+Z, or from outside) gives the
// shell its screen and modes, and going on draws the map again.

#include <termios.h>
#include <string>

struct TerminalSession {
  int output_fd = -1;      // where the picture goes
  int input_fd = -1;       // where keys come from
  bool own_input = false;  // input_fd was opened here and is closed here
  bool raw = false;        // `saved` must be put back
  std::string erase;       // what takes a protocol picture off the screen, may be empty
  std::string picture;     // drawn again after the program was stopped and goes on
  termios saved{};         // modes found at the start
};

enum class KeyOutcome {
  key,        // a key ended the display
  break_key,  // Ctrl+C
  lost,       // the keyboard went away (end of input, hang-up)
  ended,      // SIGTERM or SIGHUP: close the session, then end by it (ending_signal())
};

// Takes the keyboard (raw, no echo, Ctrl+C as a key) and arms the signal
// handlers that restore the screen, `erase` included. False when the terminal
// refuses raw mode. The screen bytes come from the terminal's description,
// or plain ANSI ones where it has none.
bool open_session(TerminalSession& session, int output_fd, const std::string& erase);

// What takes the picture off again, once it is known (after open_session).
void set_session_erase(TerminalSession& session, const std::string& erase);

// Writes all of `bytes` to the picture's terminal.
void write_all(const TerminalSession& session, const std::string& bytes);

// Polls the keyboard for about one clock tick, throws away every key typed so
// far, then waits without limit for one key and consumes all of its bytes.
// A break from outside (SIGINT) is a break key; after a stop the screen is
// blanked and session.picture drawn again.
KeyOutcome wait_for_key(const TerminalSession& session);

// Takes the picture off, clears the text screen, shows the cursor at row 1,
// column 1, and puts back the terminal's modes. Safe to call more than once.
void close_session(TerminalSession& session);

// The screen bytes sent before the picture is drawn.
std::string blank_screen_bytes();
// The screen bytes that end the display, after the protocol's own removal.
std::string restored_screen_bytes(const std::string& erase);
