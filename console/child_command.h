#pragma once

#include <string>
#include <vector>

// A child program as the command interpreter runs it: the command line and
// the words it is given as "$1", "$2"... Those words never pass through the
// line, so they may be of any length and hold any characters.
struct ChildCommand {
  std::string line;
  std::vector<std::string> arguments = {};
  // The screen it leaves stays until a key even when it ends well: it can
  // only have said why it could not do its work.
  bool keep_screen = false;
  // A failed run leaves its message until a key. The main program's own
  // children do not wait: its next screen follows at once.
  bool failure_message_stays = false;
};
