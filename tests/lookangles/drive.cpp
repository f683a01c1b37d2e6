/*
 * Types the answers of the look-angle dialog into the headless keyboard and runs the feature on
 * them, so the keys must be queued before drive is called.
 */
#include "tests/lookangles/drive.h"

#include "console/headless.h"
#include "lookangles/look_angles.h"
#include "shell/patterns.h"
#include "tests/support/screen_expect.h"

void type_site(const TypedSite& site) {
  headless::type_line(site.city);
  headless::type_line(site.state);
  for (const std::string& number : site.numbers) headless::type_line(number);
}

void type_dialog(const std::string& printer_key, const std::string& band_key, const TypedSite& site) {
  headless::push_keys({printer_key, band_key, "N", "N"});
  type_site(site);
}

FeatureEnd drive(Console& con) {
  set_normal(con);
  return run_until_keys_run_out([&] { return run_look_angles(con); });
}

std::string two_halves(const std::string& left, const std::string& right) {
  std::string row = left;
  // resize also cuts, so the right half starts at column 41 even after a left half that is too
  // long.
  row.resize(40, ' ');
  return row + right;
}
