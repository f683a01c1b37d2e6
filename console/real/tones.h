#pragma once

// The tone player's part in the key wait and in the program's end. While a
// program waits for a key the queued tones play out; the wait wakes once
// when they have, so the device closes and nothing runs while it idles.

// Milliseconds until the queued tones have played and the device can close;
// -1 when no device is open.
int tones_settle_timeout_ms();
// Closes the device when its queued tones have played.
void settle_tones();
// Stops the sound at the end of the program.
void close_tones();
