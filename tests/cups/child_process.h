#pragma once

#include <string>
#include <vector>

// Runs outside programs for the tests (the print server's admin tools, tmux)
// without a shell, so names and arguments need no quoting.

struct CommandResult {
  int status = -1;     // exit status; -1 when it could not run or was killed
  std::string output;  // standard output and standard error together
};

// Runs the command (searched along PATH) and waits for it.
CommandResult run_command(const std::vector<std::string>& argv);

// True when the program is found along PATH (or is an executable path).
bool program_exists(const std::string& name);

std::string read_whole_file(const std::string& path);
bool write_whole_file(const std::string& path, const std::string& text);

// A new empty folder under the system's temporary folder.
std::string make_temporary_folder(const std::string& stem);
void remove_folder(const std::string& path);
