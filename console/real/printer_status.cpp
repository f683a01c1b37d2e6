#include "console/real/printer_status.h"

#include "console/program_end.h"

namespace {

// Status bits of the parallel port (the USB printer class uses the same).
// The kernel checks them in this order too.
constexpr int status_paper_out = 0x20;
constexpr int status_selected = 0x10;
constexpr int status_no_error = 0x08;

}  // namespace

int printer_status_error(int status) {
  if (status & status_paper_out) return out_of_paper;
  if (!(status & status_selected)) return device_timeout;
  if (!(status & status_no_error)) return device_fault;
  return 0;
}
