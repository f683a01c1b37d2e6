#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/shell_quote.h"

// Finding programs the way users of the PC's command interpreter name them:
// letters in either case, with or without ".EXE" or ".COM".

// The interpreter: the value of the first environment entry that begins
// exactly with "COMSPEC=", otherwise /bin/sh. environment ends with nullptr.
std::string interpreter_path(char* const* environment);

// The file in the first of the folders that holds a program by that name,
// or "" when none does (or the name holds a '/': it is a path already).
// In one folder the exact name wins over other spellings.
std::string find_program(std::string_view name, const std::vector<std::string>& folders);

// The folders searched: the running program's own, then those of PATH. The
// current folder only where PATH names it.
std::vector<std::string> program_folders();

// The command line with its first word replaced by the program it names,
// when one is found; otherwise unchanged, so that the interpreter answers
// with its own message.
std::string resolve_command(std::string_view command, const std::vector<std::string>& folders);
