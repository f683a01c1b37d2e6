/*
 * Repeats site dialog, listings and help menu until the help answer maps to a handover. Each round
 * starts from an emptied run, so the today fields must be set again after the reset.
 */
#include "lookangles/look_angles.h"

#include "lookangles/listings.h"
#include "lookangles/site_dialog.h"
#include "lookangles/site_location.h"
#include "lookangles/today_listings.h"
#include "shell/help_menu.h"

Handover run_look_angles(Console& con, const Settings& settings, const FieldModel& model) {
  const bool today = settings.today.value_or(false);
  LookAngleRun run;
  for (;;) {
    reset_variables(run);
    run.today.on = today;
    run.today.model = &model;
    run_site_dialog(con, run);
    const HelpAnswer answer = today ? show_today_listings(con, run) : show_look_angles(con, run);
    // Help answer 1: a new site, from the printer question.
    if (const auto next = handover_after(answer)) return *next;
  }
}
