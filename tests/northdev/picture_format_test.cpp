/*
 * Checks the stored picture block from three sides: raw bytes at fixed offsets, packed planes fed
 * straight to expand_plane, and the whole block through read_picture. The embedded block is copied
 * into a vector first, so that tests can cut and alter it. Four plane lengths at offsets 32 to 39
 * tie the parts together: they tell where one plane's data stops and the next begins, and their
 * sum must match the bytes present. Writing is checked by reading back, damage by the fault that
 * comes out.
 */
#include "northdev/picture_format.h"
#include "northdev/deviation_map_block.h"
#include "northdev/plane_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 0x60 then 0x6D give 0x6D60, which is 28000. The caller must make sure that at +
// 1 lies inside the block, as operator[] does not check.
unsigned u16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8U); }

Bytes committed_block() {
  const auto block = deviation_map_block();
  return Bytes(block.begin(), block.end());
}

TEST(StoredPicture, HeaderHoldsTheDocumentedFields) {
  const Bytes block = committed_block();
  // The offsets read below all lie before 849, where the plane data starts, so a shorter block
  // must stop the test here.
  ASSERT_GE(block.size(), 849U);
  const Bytes tag{'G', 'R', 0x0C, 0x05, 0x82, 0x0F, 0x12, 0x03, 0x09, 0x47, 0x00, 0xDD};
  EXPECT_EQ(Bytes(block.begin(), block.begin() + 12), tag);
  EXPECT_EQ(block[12], 0x90);
  EXPECT_EQ(u16(block, 13), 28000U);
  const Bytes palette{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x38, 0x09, 0x12, 0x1B, 0x24, 0x2D, 0x36, 0x3F};
  EXPECT_EQ(Bytes(block.begin() + 15, block.begin() + 31), palette);
  EXPECT_EQ(block[31], 0x00);
  const Bytes state{0x01, 0x7F, 0x02, 0x5D, 0x01, 0x04, 0x50, 0x00};
  EXPECT_EQ(Bytes(block.begin() + 40, block.begin() + 48), state);
  EXPECT_EQ(block[48 + 768 + 26] & 0x40, 0) << "a capture that needs more than an EGA";

  // Colour table: the standard 64 colours, then zeros.
  struct Entry {
    int index, red, green, blue;
  };
  // Levels run from 0 to 63. In an EGA colour number bits 0 to 2 add 42 to blue, green and red,
  // and bits 3 to 5 add 21 in the same order: 0x12 sets bits 1 and 4, so green is 42 + 21 = 63.
  const Entry entries[] = {{0, 0, 0, 0},     {1, 0, 0, 42},      {4, 42, 0, 0},    {7, 42, 42, 42}, {0x38, 21, 21, 21},
                           {0x12, 0, 63, 0}, {0x3F, 63, 63, 63}, {0x24, 63, 0, 0}, {64, 0, 0, 0},   {255, 0, 0, 0}};
  for (const Entry& e : entries) {
    // Three bytes an entry from offset 48, so entry 255 takes bytes 813 to 815 and the table ends
    // just before 816.
    const std::size_t at = 48 + 3 * static_cast<std::size_t>(e.index);
    EXPECT_EQ(block[at], e.red) << "entry " << e.index;
    EXPECT_EQ(block[at + 1], e.green) << "entry " << e.index;
    EXPECT_EQ(block[at + 2], e.blue) << "entry " << e.index;
  }
}

TEST(StoredPicture, EachPlaneConsumesExactlyItsLengthAndGives28000Bytes) {
  const Bytes block = committed_block();
  std::size_t at = 849;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t length = u16(block, 32 + 2 * k);
    ASSERT_LE(at + length, block.size()) << "plane " << k;
    Bytes plane(28000);
    EXPECT_TRUE(expand_plane(std::span(block).subspan(at, length), plane)) << "plane " << k;
    // One byte less must not be enough, one more must be too many.
    EXPECT_FALSE(expand_plane(std::span(block).subspan(at, length - 1), plane)) << "plane " << k;
    // The last plane has no byte after it to borrow, and a longer subspan would leave the block.
    if (at + length < block.size()) {
      EXPECT_FALSE(expand_plane(std::span(block).subspan(at, length + 1), plane)) << "plane " << k;
    }
    at += length;
  }
  EXPECT_EQ(at, block.size()) << "the block ends with the last plane";
}

TEST(StoredPicture, UsesOnlyBlackAndWhiteAndShowsThemSo) {
  Picture picture;
  ASSERT_EQ(read_picture(deviation_map_block(), picture), PictureFault::none);
  // A pixel takes one bit from each plane. With four equal planes those bits agree, which leaves
  // only colours 0 and 15.
  for (std::size_t k = 1; k < 4; ++k) {
    EXPECT_TRUE(std::equal(picture.planes.begin(), picture.planes.begin() + 28000,
                           picture.planes.begin() + static_cast<std::ptrdiff_t>(k * 28000)))
        << "plane " << k << " differs from plane 0";
  }
  std::vector<std::uint8_t> rgba(640 * 350 * 4);
  picture_to_rgba(picture, rgba);
  int black = 0;
  int white = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int colour = pixel_colour(picture, x, y);
      ASSERT_TRUE(colour == 0 || colour == 15) << x << "," << y;
      // Four bytes a pixel, row by row: pixel (1, 1) starts at (640 + 1) * 4 = 2564.
      const std::size_t at = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 4;
      const std::uint8_t level = colour == 0 ? 0 : 255;
      ASSERT_EQ(rgba[at], level);
      ASSERT_EQ(rgba[at + 1], level);
      ASSERT_EQ(rgba[at + 2], level);
      (colour == 0 ? black : white)++;
    }
  }
  EXPECT_GT(white, 10 * black) << "black lines on a white ground";
}

TEST(StoredPicture, WriteThenReadGivesThePlanesBack) {
  Bytes planes(4 * 28000, 0xFF);
  // The shift makes the planes differ, so that a swapped or repeated plane shows: byte 13 holds
  // 13, 6, 3 and 1 in planes 0 to 3.
  for (std::size_t i = 0; i < 28000; i += 13) {
    for (std::size_t k = 0; k < 4; ++k) planes[k * 28000 + i] = static_cast<std::uint8_t>(i >> k);
  }
  for (std::uint8_t mode : {std::uint8_t{0x90}, std::uint8_t{0x10}}) {
    PictureHeader header = deviation_map_header();
    header.mode = mode;
    const Bytes block = write_picture(header, planes);
    // Bit 0x80 of the mode says that a colour table is stored. Without it the plane data follows
    // the 48-byte header directly.
    EXPECT_EQ(block.size(),
              (mode & 0x80 ? 849U : 48U) + u16(block, 32) + u16(block, 34) + u16(block, 36) + u16(block, 38));
    Picture picture;
    ASSERT_EQ(read_picture(block, picture), PictureFault::none) << int(mode);
    EXPECT_EQ(picture.planes, planes) << int(mode);
    EXPECT_EQ(picture.header.palette, header.palette);
    // Mode 0x10 stores no table, so here the reader has to supply the standard one itself.
    EXPECT_EQ(picture.header.colour_table, standard_colour_table());
  }
}

TEST(StoredPicture, DamagedBlocksAreRefused) {
  const Bytes good = committed_block();
  const auto with = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  const auto add_to_length = [](Bytes& b, std::size_t k, int delta) {
    // A delta of -1 becomes the largest unsigned value and the sum wraps round to length - 1. Both
    // bytes are rewritten because the change may carry: 0x0100 less one is stored as 0xFF, 0x00.
    const unsigned length = u16(b, 32 + 2 * k) + static_cast<unsigned>(delta);
    b[32 + 2 * k] = static_cast<std::uint8_t>(length);
    b[33 + 2 * k] = static_cast<std::uint8_t>(length >> 8);
  };
  struct Case {
    const char* name;
    Bytes block;
    PictureFault fault;
  };
  // The 600-byte block has a full header but stops short of 849. Writing 0x61 at offset 13 turns
  // 28000 into 28001. Mode 0x10 moves the expected start of the planes from 849 to 48, which
  // leaves 801 bytes that the lengths do not cover.
  const Case cases[] = {
      {"empty", {}, PictureFault::short_block},
      {"header cut short", Bytes(good.begin(), good.begin() + 47), PictureFault::short_block},
      {"colour table cut short", Bytes(good.begin(), good.begin() + 600), PictureFault::short_block},
      {"last plane cut short", Bytes(good.begin(), good.end() - 1), PictureFault::lengths_do_not_add_up},
      {"a byte too many", with([](Bytes& b) { b.push_back(0); }), PictureFault::lengths_do_not_add_up},
      {"plane 0 length one up", with([&](Bytes& b) { add_to_length(b, 0, 1); }), PictureFault::lengths_do_not_add_up},
      {"bytes moved from plane 1 to plane 0", with([&](Bytes& b) {
         // One length grows as the other shrinks, so the total still fits the block. Only
         // expanding the planes can reveal the wrong boundary.
         add_to_length(b, 0, 1);
         add_to_length(b, 1, -1);
       }),
       PictureFault::bad_plane},
      {"bytes moved from plane 3 to plane 2", with([&](Bytes& b) {
         add_to_length(b, 2, -1);
         add_to_length(b, 3, 1);
       }),
       PictureFault::bad_plane},
      {"display mode other than 640 x 350", with([](Bytes& b) { b[12] = 0x92; }), PictureFault::wrong_mode},
      {"plane length other than 28000", with([](Bytes& b) { b[13] = 0x61; }), PictureFault::wrong_plane_length},
      {"no colour table where the header says none", with([](Bytes& b) { b[12] = 0x10; }),
       PictureFault::lengths_do_not_add_up},
  };
  for (const Case& c : cases) {
    Picture picture;
    EXPECT_EQ(read_picture(c.block, picture), c.fault) << c.name;
  }
}

TEST(StoredPicture, RandomDamageIsReadSafely) {
  // Flip bytes of the block, plane data and lengths alike; reading must end
  // either with a fault or with a whole picture, never outside the block.
  std::mt19937 random(1990);
  const Bytes good = committed_block();
  for (int round = 0; round < 300; ++round) {
    Bytes b = good;
    for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips) {
      // Odd rounds aim at the eight length bytes, which random positions in the whole block would
      // seldom hit.
      const std::size_t at = round % 2 ? 32 + random() % 8 : random() % b.size();
      b[at] = static_cast<std::uint8_t>(random());
    }
    b.resize(b.size() - random() % 3);
    Picture picture;
    if (read_picture(b, picture) == PictureFault::none) {
      EXPECT_EQ(picture.planes.size(), 4U * 28000U);
    }
  }
}

}  // namespace
