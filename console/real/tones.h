#pragma once

// Stops the sound device at the end of the program.
void close_tones();
