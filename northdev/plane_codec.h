#pragma once

// The plane packing of the stored picture: items in groups of eight, each group
// led by a flag byte read from its least significant bit up. A clear bit is one
// literal byte; a set bit is a count byte (0 to 255) and a value byte, the value
// repeated count times.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Expands `packed` into `plane`. Succeeds only when exactly plane.size() bytes
// come out of exactly packed.size() bytes: a block that runs short, a run that
// would overflow the plane, or bytes left over are refused. Never reads or
// writes outside the two spans; `plane` may hold partial output on failure.
bool expand_plane(std::span<const std::uint8_t> packed, std::span<std::uint8_t> plane);

// Packs a plane so that expand_plane gives it back byte for byte. Runs of three
// or more equal bytes become run items; everything else stays literal.
std::vector<std::uint8_t> compress_plane(std::span<const std::uint8_t> plane);
