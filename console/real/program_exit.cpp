// The end of the program, on every ordinary way out: printer finished, sound
// stopped, terminal given back with the last screen left on it.
#include <cstdio>
#include <cstdlib>

#include "console/platform.h"
#include "console/real/terminal.h"
#include "console/real/tones.h"

namespace platform {

void exit_program(int status) {
  printer_close();
  close_tones();
  terminal::give_back();
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace platform
