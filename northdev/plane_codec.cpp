/*
 * Run-length coding of one bit plane. compress_plane measures the run at each position and stores
 * it as a run item or a literal; expand_plane reverses this, checking lengths before it moves
 * bytes.
 */
#include "northdev/plane_codec.h"

bool expand_plane(std::span<const std::uint8_t> packed, std::span<std::uint8_t> plane) {
  std::size_t in = 0;
  std::size_t out = 0;
  while (out < plane.size()) {
    if (in >= packed.size()) return false;
    const std::uint8_t flags = packed[in++];
    // Stops inside a group once the plane is full, so the last group may hold fewer than eight
    // items.
    for (int item = 0; item < 8 && out < plane.size(); ++item) {
      if ((flags >> item) & 1U) {
        // `in` never passes packed.size(), so this subtraction cannot wrap.
        if (packed.size() - in < 2) return false;
        const std::size_t count = packed[in];
        const std::uint8_t value = packed[in + 1];
        in += 2;
        if (count > plane.size() - out) return false;
        for (std::size_t k = 0; k < count; ++k) plane[out++] = value;
      } else {
        if (in >= packed.size()) return false;
        plane[out++] = packed[in++];
      }
    }
  }
  return in == packed.size();
}

std::vector<std::uint8_t> compress_plane(std::span<const std::uint8_t> plane) {
  std::vector<std::uint8_t> packed;
  packed.reserve(plane.size() / 2 + 16);
  std::size_t flag_at = 0;
  int item = 8;  // items already in the current group; 8 opens a new one
  std::size_t pos = 0;
  while (pos < plane.size()) {
    if (item == 8) {
      flag_at = packed.size();
      packed.push_back(0);
      item = 0;
    }
    std::size_t run = 1;
    while (run < 255 && pos + run < plane.size() && plane[pos + run] == plane[pos]) ++run;
    // A run item takes two bytes, so a run of two would gain nothing. Longer runs split at 255:
    // 600 equal bytes become 255, 255 and 90.
    if (run >= 3) {
      packed[flag_at] = static_cast<std::uint8_t>(packed[flag_at] | (1U << item));
      packed.push_back(static_cast<std::uint8_t>(run));
      packed.push_back(plane[pos]);
      pos += run;
    } else {
      packed.push_back(plane[pos]);
      ++pos;
    }
    ++item;
  }
  return packed;
}
