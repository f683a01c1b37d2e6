#pragma once

#include <string>
#include <variant>

#include "console/console.h"
#include "console/headless.h"
#include "locfind/run_locfind.h"
#include "tests/support/headless_run.h"
#include "tests/support/tone_story.h"

// The program on a fresh headless machine, its console and its viewer set-up;
// run() runs it until it waits for a key that the script does not have, or
// until it ends.
struct LocfindRun {
  Console con;
  locfind::ViewerSetup setup{"less", {LOCFIND_DATA_DIR}};
  RunEnd<std::monostate> end;

  LocfindRun() { headless::reset(); }

  void run() {
    end = run_until_keys_run_out([&] { locfind::run_locfind(con, setup); });
  }
};

inline std::string data_file(const std::string& name) { return std::string(LOCFIND_DATA_DIR) + "/" + name; }
