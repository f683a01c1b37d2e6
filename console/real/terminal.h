#pragma once

#include "console/real/key_decode.h"

struct Console;

// The terminal behind the console: started on first use, the 25 x 80 screen
// (rows 1 to 24 in a window of 24 rows: row 25 is only ever cleared)
// drawn at its top-left corner in the terminal library's cells.
namespace terminal {

// Starts the terminal if it is not running yet. With no terminal to run on
// the program says so on standard error and ends with status 1.
void ensure_started();
bool started();

// The terminal's file (keys and modes), -1 before the start.
int device_fd();

// Sends the cells that changed since the last call, and the cursor.
void present(const Console& con);

// The next input event (a byte or a function key); with wait false, code -1
// when none is waiting.
// Blocks in the kernel while waiting. Ctrl+C ends the program (status 130);
// a new window size redraws and goes on reading.
KeyEvent read_event(bool wait);
const KeyMap& key_map();
const InputCharset& input_charset();
void discard_input();
void ring_bell();

// Around a child program: the terminal in its normal modes with the cursor
// shown, then ours again, repainted in full at the next present.
void hand_back();
void take_back();

// For the end of the program: gives the terminal back and leaves the last
// screen on the terminal's normal screen with the cursor where ours was.
// Safe to call more than once and when never started.
void give_back();

}  // namespace terminal
