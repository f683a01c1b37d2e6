#pragma once

struct Console;

// The wait that ends the wrong-response screen: until the clock's whole
// second is 3 past the one it started in, so 2 to 3 s. Sleeps, never polls
// the keyboard, so keys typed meanwhile stay queued. A pause that crosses
// midnight ends at the same moment counted on past 0, and no pause lasts
// longer than 3 s whatever the clock does.
void pause_wrong_response(Console& con);
