#pragma once

#include <string>
#include <string_view>

// The text as one word for the command interpreter: in single quotes, with
// each quote inside written as '\''.
std::string quote_for_shell(std::string_view text);
