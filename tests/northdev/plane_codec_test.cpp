/*
 * Pins down the packed plane format with hand-made input, then checks the packer against the
 * unpacker. A flag byte governs the next eight items, lowest bit first: a clear bit stands for one
 * literal byte, a set bit for a count and a value. The packed data does not carry the plane's
 * size, so the caller's span sets it. Unpacking succeeds only if the plane is filled and the input
 * used up at the same moment.
 */
#include "northdev/plane_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes expand(const Bytes& packed, std::size_t size, bool& ok) {
  // The filler makes bytes that were never written likely to show up in a comparison.
  Bytes plane(size, 0xAA);
  ok = expand_plane(packed, plane);
  return plane;
}

TEST(PlaneCodec, ExpandsFlagGroupsFromTheLowBitUp) {
  struct Case {
    const char* name;
    Bytes packed;
    Bytes plane;
  };
  // In the third case 0x04 sets bit 2: 1 and 2 are literals, the pair 2, 7 gives 7, 7, and 3 is a
  // literal again. Flag bits beyond the last item are ignored.
  const Case cases[] = {
      {"eight literals", {0x00, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"first item a run", {0x01, 3, 0xFF, 9}, {0xFF, 0xFF, 0xFF, 9}},
      {"third item a run", {0x04, 1, 2, 2, 7, 3}, {1, 2, 7, 7, 3}},
      {"count zero gives nothing", {0x01, 0, 0x55, 4}, {4}},
      {"second group", {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x01, 2, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},
      {"run of 255", {0x01, 255, 0x11}, Bytes(255, 0x11)},
  };
  for (const Case& c : cases) {
    bool ok = false;
    EXPECT_EQ(expand(c.packed, c.plane.size(), ok), c.plane) << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

TEST(PlaneCodec, RefusesPlanesThatDoNotComeOutExactly) {
  struct Case {
    const char* name;
    Bytes packed;
    std::size_t size;
  };
  const Case cases[] = {
      {"empty input", {}, 4},
      {"literals run short", {0x00, 1, 2, 3}, 4},
      {"run lacks its value", {0x01, 4}, 4},
      {"run lacks its count", {0x01}, 4},
      {"run overflows the plane", {0x01, 5, 0}, 4},
      {"bytes left over", {0x00, 1, 2, 3, 4, 5}, 4},
      {"a whole flag byte left over", {0x00, 1, 2, 3, 4, 0x00}, 4},
      {"zero run after the plane is full", {0x00, 1, 2, 3, 4, 0, 0}, 4},
      {"only zero runs", {0xFF, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, 1},
  };
  for (const Case& c : cases) {
    bool ok = true;
    expand(c.packed, c.size, ok);
    EXPECT_FALSE(ok) << c.name;
  }
}

TEST(PlaneCodec, CompressionRoundTripsAndUsesRunsOnlyWhereTheyPay) {
  std::mt19937 random(1990);
  Bytes noise(28000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  Bytes sparse(28000, 0xFF);
  for (std::size_t i = 0; i < sparse.size(); i += 97) sparse[i] = static_cast<std::uint8_t>(random());
  Bytes runs;
  // The value depends on the size so far, so neighbouring groups can merge: those of 3 and 254
  // start at offsets 3 and 6, both get 0x7E, and form a run of 257, more than one count byte can
  // hold.
  for (std::size_t length : {1, 2, 3, 254, 255, 256, 257, 510, 511, 2})
    runs.insert(runs.end(), length, runs.size() % 3 ? 0x00 : 0x7E);

  struct Case {
    const char* name;
    Bytes plane;
    std::size_t most_packed;  // bytes the packing may take at most
  };
  // All white needs 110 runs, so 220 bytes and 14 flag bytes make 234 against a limit of 235.
  // Noise may cost one flag byte for eight literals, 31500 in all, with one byte to spare.
  const Case cases[] = {
      {"all white", Bytes(28000, 0xFF), 28000 / 255 * 2 + 28000 / 255 / 8 + 4},
      {"noise", noise, 28000 + 28000 / 8 + 1},
      {"sparse ink", sparse, 28000 / 4},
      {"runs across the 255 limit", runs, runs.size()},
      {"one byte", Bytes{0x42}, 2},
      {"two equal bytes stay literal", Bytes{7, 7}, 3},
  };
  for (const Case& c : cases) {
    const Bytes packed = compress_plane(c.plane);
    EXPECT_LE(packed.size(), c.most_packed) << c.name;
    bool ok = false;
    EXPECT_EQ(expand(packed, c.plane.size(), ok), c.plane) << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

TEST(PlaneCodec, EveryTruncationOfAPackedPlaneIsRefused) {
  Bytes plane(600, 0xFF);
  for (std::size_t i = 0; i < plane.size(); i += 7) plane[i] = static_cast<std::uint8_t>(i);
  const Bytes packed = compress_plane(plane);
  // This also holds the packer to a rule: it must not end with bytes that add nothing to the
  // plane, or a cut there would still expand.
  for (std::size_t cut = 0; cut < packed.size(); ++cut) {
    bool ok = true;
    expand(Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut)), plane.size(), ok);
    EXPECT_FALSE(ok) << "cut at " << cut;
  }
}

TEST(PlaneCodec, RandomInputNeverOverrunsItsSpans) {
  // The plane sits between guard bytes that must survive whatever comes in.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Bytes packed(random() % 64);
    for (auto& b : packed) b = static_cast<std::uint8_t>(random());
    Bytes buffer(16 + 32 + 16, 0xEE);
    // The result is ignored, since random input may happen to fill the plane. What counts is that
    // bytes 0 to 15 and 48 to 63 stay untouched.
    expand_plane(packed, std::span<std::uint8_t>(buffer).subspan(16, 32));
    for (std::size_t i = 0; i < 16; ++i) {
      ASSERT_EQ(buffer[i], 0xEE) << "round " << round;
      ASSERT_EQ(buffer[48 + i], 0xEE) << "round " << round;
    }
  }
}

}  // namespace
