/*
 * Loops over write(2), moving on by as many bytes as each call took.
 */
#include "console/real/write_all.h"

#include <unistd.h>
#include <cerrno>

bool write_all(int fd, const void* bytes, std::size_t length) {
  const char* next = static_cast<const char*>(bytes);
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = write(fd, next + done, length - done);
    // Interrupted before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // a file that takes nothing says no more
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}
