/*
 * Runs child commands and ends the program, either normally or with an error report on the console
 * screen. Failures from the platform calls come back as codes, and nonzero ones go to
 * stop_with_error, which writes the message and place, closes the printer, shows the screen and
 * exits with the code. Each ending closes the printer before the process exits, since the exit
 * call does not return.
 */
#include "console/program_end.h"

#include <cstdio>
#include <string>

#include "console/console_record.h"
#include "console/platform.h"
#include "console/printer_channel.h"
#include "console/teletype.h"

namespace {

struct ErrorText {
  int code;
  const char* message;
};

constexpr ErrorText error_texts[] = {
    {illegal_function_call, "Illegal function call"},
    {overflow, "Overflow"},
    {out_of_memory, "Out of memory"},
    {division_by_zero, "Division by zero"},
    {device_timeout, "Device timeout"},
    {device_fault, "Device fault"},
    {out_of_paper, "Out of paper"},
    {device_io_error, "Device I/O error"},
    {device_unavailable, "Device unavailable"},
};

constexpr double pause_before_key = 0.25;  // seconds

// The failing place as "SSSS:OOOO": a number for the source file, then the
// line of the call that stopped.
std::string place_text(const SourcePlace& place) {
  unsigned file_hash = 0;
  for (const char* p = place.file_name(); *p; ++p) file_hash = file_hash * 31 + static_cast<unsigned char>(*p);
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", file_hash & 0xFFFF, place.line() & 0xFFFF);
  return text;
}

void write_teletype(Console& con, std::string_view text) {
  for (char c : text) put_character(con, static_cast<unsigned char>(c));
}

}  // namespace

const char* error_message(int code) {
  for (const auto& entry : error_texts)
    if (entry.code == code) return entry.message;
  return "Unprintable error";
}

void run_child(Console& con, std::string_view command) {
  // A line of exactly 124 characters still runs.
  if (command.size() > longest_child_command) stop_with_error(con, illegal_function_call);
  run_child(con, ChildCommand{.line = std::string(command)});
}

void run_child(Console& con, const ChildCommand& command) {
  // Shows pending output before the child takes over the terminal.
  platform::present(con);
  if (int code = platform::run_command(command)) stop_with_error(con, code);
}

void end_program(Console& con) {
  // A spooled job is only taken when it is finished: a refusal then is the
  // printer's failure like any other.
  if (int code = release_printer(con)) stop_with_error(con, code);
  platform::present(con);
  platform::exit_program(0);
}

void stop_with_error(Console& con, int code, SourcePlace place) {
  end_line(con);
  write_teletype(con, error_message(code));
  write_teletype(con, " in ");
  write_teletype(con, "module ");
  write_teletype(con, con.module_name);
  write_teletype(con, " at address ");
  write_teletype(con, place_text(place));
  end_line(con);
  // The result is dropped so that the first error stays the one reported and returned as the
  // status.
  release_printer(con);
  if (!platform::console_redirected()) {
    end_line(con);
    write_teletype(con, "Hit any key to return to system");
    platform::present(con);
    // Keys typed before or during the pause are thrown away, so only a later one ends the wait and
    // the message is not dismissed unread.
    platform::sleep_seconds(pause_before_key);
    platform::discard_keys();
    platform::read_key(true);
    end_line(con);
  }
  platform::present(con);
  platform::exit_program(code);
}

// Takes no place and builds no text for one, unlike stop_with_error.
void stop_without_memory(Console& con) {
  end_line(con);
  write_teletype(con, error_message(out_of_memory));
  end_line(con);
  release_printer(con);
  platform::present(con);
  platform::exit_program(out_of_memory);
}
