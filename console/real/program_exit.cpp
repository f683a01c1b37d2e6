// The end of the program, on every ordinary way out: printer finished, sound
// stopped, terminal given back with the last screen left on it.
#include "console/real/program_exit.h"

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "console/platform.h"
#include "console/real/terminal.h"
#include "console/real/terminal_restore.h"
#include "console/real/tones.h"

namespace platform {
namespace {

void close_everything() {
  printer_close();
  close_tones();
  terminal::give_back();
  std::fflush(nullptr);
}

}  // namespace

void exit_program(int status) {
  close_everything();
  std::exit(status);
}

void end_by_signal(int signal_number) {
  close_everything();
  die_by_signal(signal_number);
}

void end_if_signalled() {
  if (int signal_number = ending_signal(); signal_number != 0) end_by_signal(signal_number);
  if (interrupt_requested()) exit_program(interrupt_status);
}

}  // namespace platform
