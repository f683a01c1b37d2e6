#include "lookangles/look_angles.h"

#include "lookangles/listings.h"
#include "lookangles/site_dialog.h"
#include "lookangles/site_location.h"
#include "shell/help_menu.h"

Handover run_look_angles(Console& con) {
  LookAngleRun run;
  for (;;) {
    reset_variables(run);
    run_site_dialog(con, run);
    // Help answer 1: a new site, from the printer question.
    if (const auto next = handover_after(show_look_angles(con, run))) return *next;
  }
}
