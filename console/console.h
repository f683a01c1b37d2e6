#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console_record.h"
#include "console/printer.h"
#include "console/teletype.h"
#include "console/text.h"

// Screen and cursor.
void clear_screen(Console& con);
void set_colors(Console& con, int foreground, int background, int border = -1);
void move_cursor(Console& con, int row, int column = 0);  // column 0: unchanged
void print_text(Console& con, std::string_view text);
void print_line(Console& con, std::string_view text = {});
void print_number(Console& con, float value);
void print_number_line(Console& con, float value);
void print_picture(Console& con, std::string_view picture, float value);
void print_spaces(Console& con, int count);

// Typed lines, edited in place; invalid lines get "Redo from start".
std::string read_text(Console& con, std::string_view prompt);
float read_number(Console& con, std::string_view prompt);
// The same, but an empty or all-blank line gives no number (a prompt that
// offers a value of its own takes it then).
std::optional<float> read_number_or_empty(Console& con, std::string_view prompt);

// Keys: "" when none is waiting, one character, or "\0" + scan code.
std::string poll_key(Console& con);
std::string wait_key(Console& con);

// Tones. Durations are clock ticks, 18.2 to the second.
constexpr double ticks_per_second = 18.2;
// A tone that follows a playing one waits until the playing one is about to
// end, so that it starts at the very sample where the other ends.
void sound_tone(Console& con, double frequency, double ticks);
// The same for a tone that refuses what was typed: where no sound device is
// there to play it, the terminal bell stands in for it.
void sound_refusal_tone(Console& con, double frequency, double ticks);
// Waits until every queued tone has played.
void wait_for_tone(Console& con);
void beep(Console& con);

// Clock and calendar.
float clock_seconds(Console& con);
std::string date_text(Console& con);
std::string time_text(Console& con);

// Shows the screen, then sleeps: the program's only way to pause.
void sleep_seconds(Console& con, double seconds);
