#pragma once

#include <string_view>

// What every program answers to --version; the start screen shows the same.
constexpr std::string_view skyvane_version = "5.0";
