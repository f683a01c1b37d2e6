/*
 * Converts a stored 16-colour picture between its packed block and four expanded bit planes, and
 * turns colour numbers into RGBA. Reading takes the header from fixed offsets, then the optional
 * extension, and expands the planes only once mode, plane length and total size agree. Writing
 * uses the same offsets and fills in the packed lengths as each plane is compressed. Colour passes
 * through two tables: the plane bits give a colour number, the palette turns it into a colour
 * table entry, and the entry holds 6-bit components.
 */
#include "northdev/picture_format.h"

#include "northdev/plane_codec.h"

namespace {

// The fields follow each other without gaps, so the one mode byte puts the 16-bit plane length at
// the odd offset 13. The eight screen state bytes end at 47, the last of header_bytes.
constexpr std::size_t offset_mode = 12;
constexpr std::size_t offset_plane_length = 13;
constexpr std::size_t offset_palette = 15;
constexpr std::size_t offset_border = 31;
constexpr std::size_t offset_packed_lengths = 32;
constexpr std::size_t offset_screen_state = 40;

// Putting the value together byte by byte works at odd offsets and on hosts of either byte order:
// 0x60 0x6D gives 0x6D60, 28000. The caller must have checked that at + 1 lies inside the block.
std::uint16_t read_u16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void write_u16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

template <std::size_t N>
void copy_in(std::array<std::uint8_t, N>& field, std::span<const std::uint8_t> bytes, std::size_t at) {
  for (std::size_t i = 0; i < N; ++i) field[i] = bytes[at + i];
}

template <std::size_t N>
void copy_out(std::vector<std::uint8_t>& bytes, std::size_t at, const std::array<std::uint8_t, N>& field) {
  for (std::size_t i = 0; i < N; ++i) bytes[at + i] = field[i];
}

// Where the packed planes start: 48, or 849 with the colour table bit. Reading and writing both
// ask here, so they agree.
std::size_t header_size(std::uint8_t mode) {
  return (mode & mode_colour_table_bit) ? extended_header_bytes : header_bytes;
}

}  // namespace

PictureFault read_picture(std::span<const std::uint8_t> block, Picture& picture) {
  // The mode byte that decides the full header size is itself among the first 48 bytes, so these
  // must be there before anything is read.
  if (block.size() < header_bytes) return PictureFault::short_block;
  PictureHeader& header = picture.header;
  copy_in(header.tag, block, 0);
  header.mode = block[offset_mode];
  header.plane_length = read_u16(block, offset_plane_length);
  copy_in(header.palette, block, offset_palette);
  header.border = block[offset_border];
  for (std::size_t k = 0; k < 4; ++k) header.packed_lengths[k] = read_u16(block, offset_packed_lengths + 2 * k);
  copy_in(header.screen_state, block, offset_screen_state);

  const std::size_t planes_at = header_size(header.mode);
  // With the table bit set, another 801 bytes must be present before the copies below.
  if (block.size() < planes_at) return PictureFault::short_block;
  if (header.mode & mode_colour_table_bit) {
    copy_in(header.colour_table, block, header_bytes);
    copy_in(header.controller, block, header_bytes + colour_table_bytes);
  } else {
    // Both branches fill these fields, so a Picture that is used again keeps no table from an
    // earlier block, and the colour functions need no case for a missing one.
    header.colour_table = standard_colour_table();
    header.controller = {};
  }
  if ((header.mode & ~mode_colour_table_bit) != mode_640x350x16) return PictureFault::wrong_mode;
  // The loop below cuts planes of plane_bytes whatever the header says, so any other length has to
  // stop here.
  if (header.plane_length != plane_bytes) return PictureFault::wrong_plane_length;

  std::size_t total = planes_at;
  for (std::uint16_t length : header.packed_lengths) total += length;
  // An exact match keeps each subspan below inside the block and leaves no bytes over.
  if (total != block.size()) return PictureFault::lengths_do_not_add_up;

  // Sized in full before expanding: plane k has its fixed place at k * plane_bytes, and after a
  // bad plane the later ones stay zero.
  picture.planes.assign(picture_planes * plane_bytes, 0);
  std::size_t at = planes_at;
  for (std::size_t k = 0; k < picture_planes; ++k) {
    const auto packed = block.subspan(at, header.packed_lengths[k]);
    const auto plane = std::span<std::uint8_t>(picture.planes).subspan(k * plane_bytes, plane_bytes);
    if (!expand_plane(packed, plane)) return PictureFault::bad_plane;
    at += header.packed_lengths[k];
  }
  return PictureFault::none;
}

// `planes` must hold all four planes, as subspan does not check. The packed lengths in `header`
// are ignored.
std::vector<std::uint8_t> write_picture(const PictureHeader& header, std::span<const std::uint8_t> planes) {
  const std::size_t planes_at = header_size(header.mode);
  std::vector<std::uint8_t> block(planes_at, 0);
  copy_out(block, 0, header.tag);
  block[offset_mode] = header.mode;
  write_u16(block, offset_plane_length, header.plane_length);
  copy_out(block, offset_palette, header.palette);
  block[offset_border] = header.border;
  copy_out(block, offset_screen_state, header.screen_state);
  if (header.mode & mode_colour_table_bit) {
    copy_out(block, header_bytes, header.colour_table);
    copy_out(block, header_bytes + colour_table_bytes, header.controller);
  }
  for (std::size_t k = 0; k < picture_planes; ++k) {
    const auto packed = compress_plane(planes.subspan(k * plane_bytes, plane_bytes));
    // The worst case is a plane of literals only: 28000 bytes and 3500 flag bytes, 31500 in all,
    // which still fits 16 bits.
    write_u16(block, offset_packed_lengths + 2 * k, static_cast<std::uint16_t>(packed.size()));
    block.insert(block.end(), packed.begin(), packed.end());
  }
  return block;
}

std::array<std::uint8_t, colour_table_bytes> standard_colour_table() {
  std::array<std::uint8_t, colour_table_bytes> table{};
  // Bits from high to low: secondary red, green, blue, then primary red, green, blue.
  for (int value = 0; value < 64; ++value) {
    // Value 0x14 has bits 4 and 2 set, so red is 42, green 21 and blue 0, the EGA's brown.
    const int red = 42 * ((value >> 2) & 1) + 21 * ((value >> 5) & 1);
    const int green = 42 * ((value >> 1) & 1) + 21 * ((value >> 4) & 1);
    const int blue = 42 * (value & 1) + 21 * ((value >> 3) & 1);
    table[3 * value] = static_cast<std::uint8_t>(red);
    table[3 * value + 1] = static_cast<std::uint8_t>(green);
    table[3 * value + 2] = static_cast<std::uint8_t>(blue);
  }
  return table;
}

PictureHeader deviation_map_header() {
  PictureHeader header;
  header.tag = {'G', 'R', 0x0C, 0x05, 0x82, 0x0F, 0x12, 0x03, 0x09, 0x47, 0x00, 0xDD};
  // This makes 0x90, so write_picture stores the table and controller bytes too.
  header.mode = mode_colour_table_bit | mode_640x350x16;
  header.plane_length = static_cast<std::uint16_t>(plane_bytes);
  // Colour 8 is 0x38, the three secondary bits alone, which gives dark grey (21, 21, 21); colour
  // 15 is 0x3F, full white.
  header.palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x38, 0x09, 0x12, 0x1B, 0x24, 0x2D, 0x36, 0x3F};
  header.border = 0x00;
  header.screen_state = {0x01, 0x7F, 0x02, 0x5D, 0x01, 0x04, 0x50, 0x00};
  header.colour_table = standard_colour_table();
  // Bit 6 of the 27th byte stays clear: set, it would mark a capture that
  // needs more than an EGA. The other bytes play no part in showing it.
  header.controller = {};
  return header;
}

// Gathers one bit from the same place in each plane. For x = 10, y = 2 that is byte 2 * 80 + 1 =
// 161, bit 5. Nothing is checked: x must be 0..639, y 0..349, and the planes expanded.
int pixel_colour(const Picture& picture, int x, int y) {
  const std::size_t at = static_cast<std::size_t>(y) * plane_row_bytes + static_cast<std::size_t>(x / 8);
  const int bit = 7 - x % 8;
  int colour = 0;
  for (std::size_t k = 0; k < picture_planes; ++k) {
    colour |= ((picture.planes[k * plane_bytes + at] >> bit) & 1) << k;
  }
  return colour;
}

void picture_to_rgba(const Picture& picture, std::span<std::uint8_t> rgba) {
  const auto& table = picture.header.colour_table;
  std::size_t out = 0;
  for (int y = 0; y < picture_height; ++y) {
    for (int x = 0; x < picture_width; ++x) {
      // A palette byte is at most 255, so the last index used is 3 * 255 + 2 = 767, still inside
      // the table.
      const std::size_t entry = picture.header.palette[static_cast<std::size_t>(pixel_colour(picture, x, y))];
      for (std::size_t c = 0; c < 3; ++c) {
        // 0..63 to 0..255, 63 giving full white
        const int level = table[3 * entry + c] & 0x3F;
        // Adding 31, half the divisor rounded down, rounds to the nearest level: 21 becomes 85 and
        // 42 becomes 170.
        rgba[out++] = static_cast<std::uint8_t>((level * 255 + 31) / 63);
      }
      rgba[out++] = 255;
    }
  }
}

// Takes the same palette and scaling steps as picture_to_rgba; a change to one must go into the
// other or their colours drift apart. `colour` must be 0..15.
std::array<std::uint8_t, 4> colour_rgba(const PictureHeader& header, int colour) {
  const std::size_t entry = header.palette[static_cast<std::size_t>(colour)];
  std::array<std::uint8_t, 4> rgba{0, 0, 0, 255};
  for (std::size_t c = 0; c < 3; ++c) {
    const int level = header.colour_table[3 * entry + c] & 0x3F;
    rgba[c] = static_cast<std::uint8_t>((level * 255 + 31) / 63);
  }
  return rgba;
}
