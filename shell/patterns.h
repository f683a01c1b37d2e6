#pragma once

struct Console;

// Colours and sounds every feature screen uses.
void set_bright(Console& con);    // 15 on 1
void set_normal(Console& con);    // 7 on 1
void click(Console& con);         // 200 Hz, 1 tick
void refusal_tone(Console& con);  // 100 Hz, 3 ticks

// "PRESS ANY KEY TO CONT. " at the position, in the current colours, then a key.
void pause_for_key(Console& con, int row, int column);
