/*
 * Looks up one terminfo string in a description that is loaded and freed within the call.
 */
#include "tests/northdev/described_strings.h"

#include <fcntl.h>
#include <unistd.h>

// term.h defines many short macros; it stays inside this file.
#include <curses.h>
#include <term.h>

std::string described_string(const std::string& term, const char* capability) {
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int found = 0;
  std::string text;
  if (setupterm(term.c_str(), fd, &found) == OK && found == 1) {
    const char* value = tigetstr(capability);
    // Copied before del_curterm frees the description; null means absent, -1 not a string
    // capability.
    if (value != nullptr && value != reinterpret_cast<const char*>(-1)) text = value;
    del_curterm(cur_term);
  }
  if (fd >= 0) ::close(fd);
  return text;
}
