// Placeholder until the spooler back-end lands.
#include "printer_cups.h"

bool cups_has_default_queue() { return false; }
int cups_printer_open(const std::string&) { return 68; }
int cups_printer_write(unsigned char) { return 68; }
void cups_printer_close() {}
