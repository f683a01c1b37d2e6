#pragma once

// Text set in the letters baked into the program, the way the map generator
// sets it with the font: letter by letter on one baseline, kerned, the ink
// cut to its bounding box.

#include "northdev/text_image.h"

#include <optional>
#include <string_view>

// Nothing when a letter of the text is not baked or the text has no ink.
std::optional<TextImage> baked_text(std::string_view text);
