#pragma once

// Shrinks the black-on-white picture for character symbols: each output pixel
// is black when any picture pixel under it is dark, so one-pixel lines stay
// unbroken where plain averaging would fade them to grey and lose them.

#include <cstdint>
#include <span>
#include <vector>

// rgba: width x height pixels of 4 bytes; returns out_width x out_height the same way.
std::vector<std::uint8_t> pool_ink(std::span<const std::uint8_t> rgba, int width, int height, int out_width,
                                   int out_height);
