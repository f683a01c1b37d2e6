#pragma once

#include <string>

// Printing through the system's spooler as one raw job per program run.
// The functions answer 0 or the error code to stop with.

// True when the spooler has a default queue to fall back on.
bool cups_has_default_queue();

// queue: a queue name, or empty for the spooler's default queue. Checks that
// the queue exists and accepts jobs; the job itself is created at the first
// byte written.
int cups_printer_open(const std::string& queue);
int cups_printer_write(unsigned char byte);
// Finishes the job: what was written stays printed.
void cups_printer_close();
