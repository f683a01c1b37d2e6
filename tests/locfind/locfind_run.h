#pragma once

#include <string>

#include "console/console.h"
#include "console/headless.h"
#include "locfind/run_locfind.h"

// Runs the program on the headless platform until it waits for a key that
// the script does not have, or until it ends.
struct LocfindRun {
  Console con;
  locfind::ViewerSetup setup{"less", {LOCFIND_DATA_DIR}};
  bool ended = false;
  int status = -1;

  LocfindRun() { headless::reset(); }

  void run() {
    try {
      locfind::run_locfind(con, setup);
    } catch (const headless::KeysExhausted&) {
      ended = false;
    } catch (const headless::ProgramExit& exit) {
      ended = true;
      status = exit.status;
    }
  }
};

inline std::string data_file(const std::string& name) { return std::string(LOCFIND_DATA_DIR) + "/" + name; }
