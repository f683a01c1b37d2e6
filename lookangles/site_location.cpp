/*
 * Empties a run through the struct's own defaults, new fields included.
 */
#include "lookangles/site_location.h"

void reset_variables(LookAngleRun& run) { run = LookAngleRun{}; }
