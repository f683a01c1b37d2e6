#pragma once

// The stored picture: a header, optionally a colour table and the display
// controller settings of the capture, then four packed bit planes. All 16-bit
// fields are little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr int picture_width = 640;           // pixels
inline constexpr int picture_height = 350;          // rows
inline constexpr int picture_planes = 4;            // plane k holds bit k of each colour number
inline constexpr std::size_t plane_row_bytes = 80;  // 8 pixels a byte, leftmost in bit 7
inline constexpr std::size_t plane_bytes = plane_row_bytes * picture_height;  // 28000

inline constexpr std::uint8_t mode_colour_table_bit = 0x80;  // colour table and controller bytes follow
inline constexpr std::uint8_t mode_640x350x16 = 0x10;        // the only display mode the viewer knows

inline constexpr std::size_t header_bytes = 48;         // tag to screen state
inline constexpr std::size_t colour_table_bytes = 768;  // 256 entries of red, green, blue, 0..63
inline constexpr std::size_t controller_bytes = 33;
inline constexpr std::size_t extended_header_bytes = header_bytes + colour_table_bytes + controller_bytes;  // 849

struct PictureHeader {
  std::array<std::uint8_t, 12> tag{};                           // "GR" and ten bytes nobody reads
  std::uint8_t mode = 0;                                        // bit 7 colour table follows; bits 0..6 display mode
  std::uint16_t plane_length = 0;                               // expanded bytes of one plane
  std::array<std::uint8_t, 16> palette{};                       // colour number -> display colour value 0..63
  std::uint8_t border = 0;                                      // display colour value of the border
  std::array<std::uint16_t, 4> packed_lengths{};                // packed bytes of planes 0..3
  std::array<std::uint8_t, 8> screen_state{};                   // capture's screen state, kept as found
  std::array<std::uint8_t, colour_table_bytes> colour_table{};  // only when bit 7 of mode is set
  std::array<std::uint8_t, controller_bytes> controller{};      // only when bit 7 of mode is set
};

struct Picture {
  PictureHeader header;
  std::vector<std::uint8_t> planes;  // picture_planes * plane_bytes, plane 0 first
};

enum class PictureFault {
  none,
  short_block,            // fewer bytes than the header needs
  wrong_mode,             // a display mode other than 640 x 350, 16 colours
  wrong_plane_length,     // a plane that is not 28000 bytes
  lengths_do_not_add_up,  // header plus packed planes is not the block's size
  bad_plane,              // a plane that does not expand to exactly its length
};

// Reads and expands a whole block. On anything but PictureFault::none the
// picture is left in an unspecified but valid state.
PictureFault read_picture(std::span<const std::uint8_t> block, Picture& picture);

// Packs the planes (picture_planes * plane_bytes) under the header, whose
// packed lengths are filled in from the packing.
std::vector<std::uint8_t> write_picture(const PictureHeader& header, std::span<const std::uint8_t> planes);

// The standard 64-colour set in entries 0..63 (each bit pair of a value is one
// component: primary 42, secondary 21, on the 0..63 scale), zeros after it.
std::array<std::uint8_t, colour_table_bytes> standard_colour_table();

// The header of the deviation map with every field but the packed lengths.
PictureHeader deviation_map_header();

// Colour number (0..15) of pixel (x, y).
int pixel_colour(const Picture& picture, int x, int y);

// 640 x 350 pixels, 4 bytes each (red, green, blue, alpha 255), in the colours
// the header's palette and colour table give on a display.
void picture_to_rgba(const Picture& picture, std::span<std::uint8_t> rgba);
// One colour number's red, green, blue and alpha, as picture_to_rgba gives it.
std::array<std::uint8_t, 4> colour_rgba(const PictureHeader& header, int colour);
