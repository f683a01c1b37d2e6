// A small program on the console layer and the real platform, for running in
// a terminal under test: each mode exercises one part of the platform.
#include <csignal>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/printer.h"
#include "console/program_end.h"

namespace {

std::string key_hex(const std::string& key) {
  std::string text;
  for (unsigned char c : key) {
    char part[4];
    std::snprintf(part, sizeof part, "%02X", c);
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

void show_keys(Console& con) {
  print_line(con, "KEYS");
  for (int count = 1;; ++count) {
    std::string key = wait_key(con);
    if (key == "q") end_program(con);
    move_cursor(con, 2, 1);
    print_text(con, "KEY " + std::to_string(count) + ": " + key_hex(key) + "        ");
  }
}

// Lines typed into the line editor, each shown between brackets.
void show_lines(Console& con) {
  for (;;) {
    move_cursor(con, 1, 1);
    std::string text = read_text(con, "LINE");
    if (text == "q") end_program(con);
    move_cursor(con, 10, 1);
    print_text(con, "GOT [" + text + "]" + std::string(60, ' '));
  }
}

void play_tones(Console& con) {
  print_line(con, "TONES");
  sound_tone(con, 440, 9.1);   // 0.5 s
  sound_tone(con, 880, 4.55);  // 0.25 s
  sound_tone(con, 200, 1);     // the click
  wait_for_tone(con);
  print_line(con, "DONE");
  wait_key(con);
  end_program(con);
}

void print_report(Console& con) {
  printer_line(con, "SKYVANE TEST");
  printer_text(con, "A");
  printer_number(con, 12.5f);
  printer_number_line(con, -3.0f);
  printer_picture(con, "###.##", 2.5f);
  print_line(con, "PRINTED");
  wait_key(con);
  end_program(con);
}

// Two batches of 40 lines, about 1.8 kB each, with a key between them: the
// printer target can be made to fail in the first or the second.
void print_batches(Console& con) {
  for (const char* done : {"PRINTED", "PRINTED AGAIN"}) {
    for (int line = 1; line <= 40; ++line)
      printer_line(con, "LINE " + std::to_string(line) + " OF A REPORT THAT GOES ON FOR A WHILE");
    print_line(con, done);
    wait_key(con);
  }
  end_program(con);
}

}  // namespace

int main(int argc, char** argv) {
  Console con;
  con.module_name = "SKYVANE5";
  clear_screen(con);
  set_colors(con, 7, 1);
  clear_screen(con);
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "keys") show_keys(con);
  if (mode == "lines") show_lines(con);
  if (mode == "tones") play_tones(con);
  if (mode == "print") print_report(con);
  if (mode == "batches") print_batches(con);
  if (mode == "crash") {
    print_line(con, "CRASH READY");
    wait_key(con);
    std::raise(SIGSEGV);
  }
  if (mode == "child" && argc > 2) {
    run_child(con, argv[2]);
    clear_screen(con);
    print_line(con, "BACK");
    wait_key(con);
    end_program(con);
  }
  set_colors(con, 15, 1);
  print_line(con, "DEMO READY");
  wait_key(con);
  end_program(con);
}
