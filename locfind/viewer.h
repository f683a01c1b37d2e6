#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/child_command.h"

namespace locfind {

// How a state file is shown: the pager program (the user's PAGER, else less,
// else more) and the folders searched for the file, in order.
struct ViewerSetup {
  std::string pager;  // "" until a state is first chosen (find_pager)
  std::vector<std::string> data_dirs;
};

// The user's PAGER when it is set and not empty, else "less" when it is found
// as child programs are, else "more" (whose absence the interpreter then
// reports).
std::string choose_pager(const char* pager_variable, bool less_found);

// The file in the first folder of the list that holds it; when none does,
// its path in the first folder (the bare name without folders), so that the
// pager says the file is missing.
std::string find_state_file(std::string_view name, const std::vector<std::string>& data_dirs);

// The command that stands for a viewer command: "LIST LL-AL" becomes the
// pager given the path of LL-AL as its argument, outside the command line, so
// that an installation's folder of any length and name will do. Built from
// the table's constant parts only, never from typed text. A file that cannot
// be read keeps the pager's screen until a key, whatever the pager ends with.
// An empty line for a text that is no viewer command.
ChildCommand pager_command(std::string_view list_command, const ViewerSetup& setup);

// The setup of this process: the state files' folder of this installation
// (<data folder>/locfind), never the current directory. The pager is left to
// find_pager: looking for less reads every folder of PATH, which the title
// screen and the list need not wait for.
ViewerSetup discover_viewer_setup();

// The pager of this process (PAGER, else less where child programs are
// found, else more), when the setup has none yet.
void find_pager(ViewerSetup& setup);

}  // namespace locfind
