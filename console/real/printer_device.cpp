#include "console/real/printer_device.h"
#include "console/real/printer_status.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/platform.h"
#include "console/program_end.h"
#include "console/real/printer_cups.h"
#include "console/real/program_exit.h"

namespace {

enum class PrinterKind { none, device, file, spooler };

struct PrinterDevice {
  PrinterKind kind = PrinterKind::none;
  int fd = -1;
  bool lockable = false;  // a plain file, which other programs may print to too
  bool locked = false;    // ours for the report being sent
};

PrinterDevice printer;

const char* const parallel_ports[] = {"/dev/lp0", "/dev/usb/lp0"};
const char spooler_prefix[] = "cups:";

// How long a report waits for another program's report on the same file
// before the printer gives up as one that is not ready would.
constexpr double report_wait_seconds = 30;
constexpr useconds_t report_wait_step_us = 50000;

// The port's status, or -1 when the device does not answer (a file,
// /dev/null, a serial line).
int device_status(int fd) {
  int status = 0;
  if (ioctl(fd, LPGETSTATUS, &status) != 0) return -1;
  return status;
}

int open_device(const char* path) {
  // Opened without waiting, as a port answers its status even when the
  // printer is off; then writes wait for the printer, but fail on an error
  // instead of waiting for ever.
  int fd = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return device_unavailable;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
    close(fd);
    return device_unavailable;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  ioctl(fd, LPABORT, 1);
  // A serial printer: every byte passes unchanged.
  termios modes{};
  if (tcgetattr(fd, &modes) == 0) {
    cfmakeraw(&modes);
    tcsetattr(fd, TCSANOW, &modes);
  }
  printer = {PrinterKind::device, fd};
  return 0;
}

// A plain file the bytes are added to, or a FIFO someone reads. Opened
// without waiting, so a FIFO with no reader is refused at once instead of
// hanging the program in open.
int open_file(const char* path) {
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return device_unavailable;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
    close(fd);
    return device_unavailable;
  }
  // The reader sets the pace from here on.
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  printer = {PrinterKind::file, fd, S_ISREG(info.st_mode)};
  return 0;
}

// The whole file for this report (an advisory lock, as other writers that
// lock take it): a report another program is sending is waited for, a
// bounded time. The lock goes with the report's end or the file's close.
int lock_for_report() {
  const double give_up = platform::monotonic_seconds() + report_wait_seconds;
  for (;;) {
    if (flock(printer.fd, LOCK_EX | LOCK_NB) == 0) {
      printer.locked = true;
      return 0;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return 0;  // a file system without locks: unlocked, as before
    platform::end_if_signalled();
    if (platform::monotonic_seconds() >= give_up) return device_timeout;
    usleep(report_wait_step_us);
  }
}

void on_write_signal(int) {}

// A file over the size limit (SIGXFSZ) and a pipe whose reader has gone
// (SIGPIPE) would end the program with the terminal still ours: with a
// handler that does nothing the write fails instead and the printer stops
// the program in the ordinary way. A handler, not SIG_IGN, so that child
// programs still start with the default actions.
void catch_write_signals() {
  struct sigaction action {};
  action.sa_handler = on_write_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
  sigaction(SIGPIPE, &action, nullptr);
}

int open_named(const std::string& name) {
  if (name.rfind(spooler_prefix, 0) == 0) {
    int code = cups_printer_open(name.substr(sizeof spooler_prefix - 1));
    if (code == 0) printer = {PrinterKind::spooler, -1};
    return code;
  }
  struct stat info {};
  if (stat(name.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) return open_device(name.c_str());
  return open_file(name.c_str());
}

int write_device(unsigned char byte) {
  int status = device_status(printer.fd);
  if (status >= 0) {
    if (int code = printer_status_error(status)) return code;
  }
  for (;;) {
    ssize_t n = write(printer.fd, &byte, 1);
    if (n == 1) return 0;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  status = device_status(printer.fd);
  if (status < 0) return device_unavailable;
  int code = printer_status_error(status);
  return code != 0 ? code : device_io_error;
}

int write_file(unsigned char byte) {
  if (printer.lockable && !printer.locked) {
    if (int code = lock_for_report()) return code;
  }
  for (;;) {
    ssize_t n = write(printer.fd, &byte, 1);
    if (n == 1) return 0;
    if (n < 0 && errno == EINTR) continue;
    return device_unavailable;  // a file reports no printer status
  }
}

}  // namespace

namespace platform {

int printer_open() {
  if (printer.kind != PrinterKind::none) return 0;
  catch_write_signals();
  const char* named = std::getenv("SKYVANE_PRINTER");
  if (named != nullptr && named[0] != '\0') return open_named(named);
  for (const char* port : parallel_ports) {
    struct stat info {};
    if (stat(port, &info) == 0 && S_ISCHR(info.st_mode)) return open_device(port);
  }
  if (cups_has_default_queue()) {
    int code = cups_printer_open("");
    if (code == 0) printer = {PrinterKind::spooler, -1};
    return code;
  }
  return device_unavailable;
}

int printer_write(unsigned char byte) {
  switch (printer.kind) {
    case PrinterKind::device:
      return write_device(byte);
    case PrinterKind::file:
      return write_file(byte);
    case PrinterKind::spooler:
      return cups_printer_write(byte);
    case PrinterKind::none:
      break;
  }
  return device_unavailable;
}

int printer_close() {
  int code = 0;
  switch (printer.kind) {
    case PrinterKind::device:
    case PrinterKind::file:
      close(printer.fd);
      break;
    case PrinterKind::spooler:
      code = cups_printer_close();
      break;
    case PrinterKind::none:
      break;
  }
  printer = {};
  return code;
}

void printer_report_end() {
  if (printer.kind != PrinterKind::file || !printer.locked) return;
  flock(printer.fd, LOCK_UN);
  printer.locked = false;
}

}  // namespace platform
