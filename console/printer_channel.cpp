/*
 * Closes an open printer channel once; a second call returns 0.
 */
#include "console/printer_channel.h"

#include "console/console_record.h"
#include "console/platform.h"

int release_printer(Console& con) {
  if (!con.printer.open) return 0;
  con.printer.open = false;
  return platform::printer_close();
}
