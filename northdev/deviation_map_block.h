#pragma once

// The stored deviation map, built into the program from
// data/northdev/deviation_map.pic.

#include <cstdint>
#include <span>

std::span<const std::uint8_t> deviation_map_block();
