#pragma once

#include <string>

// A string capability as a terminal type's description spells it; "" when
// the description lacks it or there is no description of that type.
std::string described_string(const std::string& term, const char* capability);
