/*
 * Prints a report's first nine lines: a five-line box mirrored around its title, two blank lines,
 * then the date and the time, both fetched at the moment of printing.
 */
#include "calculators/report_heading.h"

#include "console/console.h"
#include "console/printer.h"

void print_report_heading(Console& con, const ReportHeading& heading) {
  printer_line(con, heading.box_top);
  printer_line(con, heading.box_middle);
  printer_line(con, heading.title_line);
  printer_line(con, heading.box_middle);
  printer_line(con, heading.box_top);
  printer_line(con);
  printer_line(con);
  printer_text(con, heading.date_label);
  printer_line(con, date_text(con));
  printer_text(con, heading.time_label);
  printer_line(con, time_text(con));
}
