// The printer channel: every character goes to the device as it is
// produced; each carriage return is followed by a line feed and a line wraps
// after its 80th character.
#include "console/printer.h"

#include "console/console_record.h"
#include "console/number_format.h"
#include "console/platform.h"
#include "console/printer_channel.h"
#include "console/program_end.h"

namespace {

constexpr unsigned char carriage_return = 13;
constexpr unsigned char line_feed = 10;
constexpr unsigned char backspace = 8;
// A channel width of 255 turns off the wrap in send_character.
constexpr std::uint8_t no_width_limit = 255;

void write_byte(Console& con, unsigned char byte) {
  if (int code = platform::printer_write(byte)) stop_with_error(con, code);
}

// Opens the channel on the first character, then counts the column before sending. Characters from
// 32 up advance it, a carriage return resets it and a backspace takes one off, but not below 0.
void send_character(Console& con, unsigned char c) {
  PrinterChannel& channel = con.printer;
  if (!channel.open) {
    // A failed open stops here with open still false, so the error stop does not try to close the
    // channel.
    if (int code = platform::printer_open()) stop_with_error(con, code);
    channel.open = true;
  }
  if (c >= 32)
    ++channel.column;
  else if (c == carriage_return)
    channel.column = 0;
  else if (c == backspace && channel.column > 0)
    --channel.column;

  write_byte(con, c);
  if (c == carriage_return) write_byte(con, line_feed);
  // At width 80 the 80th character brings the column to 80, and the nested call sends CR LF and
  // resets it to 0, so the recursion goes one level deep.
  if (c >= 32 && channel.width != no_width_limit && channel.column >= channel.width)
    send_character(con, carriage_return);
}

void send_characters(Console& con, std::string_view text) {
  for (char c : text) send_character(con, static_cast<unsigned char>(c));
}

void send_item(Console& con, std::string_view item) {
  const PrinterChannel& channel = con.printer;
  // An item that does not fit the rest of the line starts a new one: at column 60 of 80, 20
  // characters stay and 21 move down. At column 0 there is no break first, and a longer item wraps
  // as it is sent.
  if (channel.column != 0 && item.size() > static_cast<std::size_t>(channel.width - channel.column))
    send_character(con, carriage_return);
  send_characters(con, item);
}

}  // namespace

void printer_text(Console& con, std::string_view text) { send_item(con, text); }

void printer_line(Console& con, std::string_view text) {
  send_item(con, text);
  send_character(con, carriage_return);
}

// The trailing blank is part of the item, so it counts when the fit is checked.
void printer_number(Console& con, float value) { send_item(con, plain_number_text(value) + ' '); }

void printer_number_line(Console& con, float value) {
  printer_number(con, value);
  send_character(con, carriage_return);
}

void printer_picture(Console& con, std::string_view picture, float value) {
  auto text = picture_text(picture, value);
  if (!text) stop_with_error(con, illegal_function_call);
  // Sent without the fit check of send_item, so a picture starts at the current column and can
  // wrap in the middle.
  send_characters(con, *text);
  send_character(con, carriage_return);
}

void end_printer_report(Console& con) {
  if (con.printer.open) platform::printer_report_end();
}
