#pragma once

// Writing a whole file without ever losing what was there: a regular file (or
// a new one) is written beside itself and renamed over the old one only when
// every byte is down; a device or a FIFO is written straight and never
// removed. A symbolic link is followed, so the link itself stays.

#include <cstdint>
#include <span>
#include <string>

// Returns an empty text on success, else what went wrong.
std::string write_file_keeping_target(const std::string& path, std::span<const std::uint8_t> bytes);
