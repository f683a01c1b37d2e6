#pragma once

// The printer "LPT1" on this machine, chosen at the first printed byte:
//   SKYVANE_PRINTER=path   a character device, or a file the bytes are added to
//   SKYVANE_PRINTER=cups:Q the spooler's queue Q
//   otherwise              /dev/lp0 or /dev/usb/lp0, then the spooler's default
//                          queue, otherwise "Device unavailable".
