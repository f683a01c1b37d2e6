#pragma once

// The error a parallel port's status byte reports (out of paper, not
// selected, error line), 0 when the printer is ready.
int printer_status_error(int status);
