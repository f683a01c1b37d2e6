#pragma once

#include <string>
#include <string_view>

// Where an installation keeps its data: <bin>/../share/skyvane beside the
// folder of the programs. The build tree has the same shape (build/bin and
// build/share/skyvane), so installed and freshly built programs find their
// files by one rule, wherever they are started from.

// The folder of the running program ("/usr/local/bin"), symbolic links
// resolved; "" when the system cannot tell.
std::string running_program_folder();

// The data folder that belongs to a folder of programs: "/opt/sv/bin" gives
// "/opt/sv/share/skyvane". "" for "".
std::string data_folder_for(std::string_view program_folder);

// The data folder of this installation, as data_folder_for the running
// program's folder. Holds one folder per program ("locfind/LL-AL").
std::string data_folder();
