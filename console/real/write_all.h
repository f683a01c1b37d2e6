#pragma once

#include <cstddef>
#include <string_view>

// Writes every byte, going on after a short or interrupted write; false when
// the file takes no more (errno says why). Only write(2) is called, so a
// signal handler may use it.
bool write_all(int fd, const void* bytes, std::size_t length);
inline bool write_all(int fd, std::string_view bytes) { return write_all(fd, bytes.data(), bytes.size()); }
