#pragma once

#include <string>

// Printing through the system's spooler as one job per program run. The
// functions answer 0 or the error code to stop with.

// True when the spooler has a default queue to fall back on.
bool cups_has_default_queue();

// target: "QUEUE", or empty for the spooler's default queue, optionally
// followed by ",raw". Checks that the queue exists and accepts jobs; the job
// itself is created at the first byte written. The report goes as plain text
// (the spooler lays it out for the printer), or raw where asked or where the
// queue takes nothing but raw jobs.
int cups_printer_open(const std::string& target);
int cups_printer_write(unsigned char byte);
// Finishes the job: what was written stays printed. 0, or the code to stop
// with when the server did not take the document.
int cups_printer_close();
