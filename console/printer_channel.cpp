#include "console/printer_channel.h"

#include "console/console_record.h"
#include "console/platform.h"

void release_printer(Console& con) {
  if (!con.printer.open) return;
  con.printer.open = false;
  platform::printer_close();
}
