// What a parallel port's status byte says about the printer.
#include <gtest/gtest.h>

#include "console/program_end.h"
#include "console/real/printer_status.h"

namespace {

struct StatusCase {
  const char* name;
  int status;
  int code;
};

// Bits: 0x80 not busy, 0x20 paper out, 0x10 selected, 0x08 no error.
const StatusCase status_cases[] = {
    {"ready", 0x90 | 0x08, 0},
    {"ready and busy", 0x10 | 0x08, 0},
    {"out of paper", 0x20 | 0x10 | 0x08, out_of_paper},
    {"out of paper wins over not selected", 0x20, out_of_paper},
    {"off line", 0x08, device_timeout},
    {"switched off", 0x00, device_timeout},
    {"error line", 0x10, device_fault},
};

TEST(PrinterStatus, StatusBitsGiveTheError) {
  for (const StatusCase& c : status_cases) EXPECT_EQ(printer_status_error(c.status), c.code) << c.name;
}

}  // namespace
