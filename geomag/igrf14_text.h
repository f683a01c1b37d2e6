#pragma once

#include <string_view>

// The text of data/geomag/IGRF14.shc, made part of the program at build time.
std::string_view igrf14_text();
