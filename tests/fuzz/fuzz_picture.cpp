// The map viewer's stored picture: the plane expander on packed bytes of any
// shape, the packer on any plane, and the whole block reader.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "northdev/picture_format.h"
#include "northdev/plane_codec.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void check_plane(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return;
  // The first two bytes choose the plane's size, up to a little over one
  // real plane; the rest is the packed data.
  const std::size_t plane_size = (bytes[0] | bytes[1] << 8) % (plane_bytes + 64);
  const std::span<const std::uint8_t> packed = bytes.subspan(2);
  std::vector<std::uint8_t> plane(plane_size);
  if (expand_plane(packed, plane)) {
    // An accepted plane packs back into something that expands to it.
    const std::vector<std::uint8_t> repacked = compress_plane(plane);
    std::vector<std::uint8_t> again(plane_size);
    fuzz_check(expand_plane(repacked, again), "a packed plane expands");
    fuzz_check(again == plane, "a packed plane expands to itself");
  }
  // Any bytes taken as a plane survive packing.
  const std::vector<std::uint8_t> packed_input = compress_plane(packed);
  std::vector<std::uint8_t> unpacked(packed.size());
  fuzz_check(expand_plane(packed_input, unpacked), "any plane packs and expands");
  fuzz_check(std::equal(unpacked.begin(), unpacked.end(), packed.begin(), packed.end()),
             "any plane comes back byte for byte");
}

void check_block(std::span<const std::uint8_t> block) {
  Picture picture;
  if (read_picture(block, picture) != PictureFault::none) return;
  fuzz_check(picture.planes.size() == picture_planes * plane_bytes, "a read picture has four whole planes");
  const std::vector<std::uint8_t> written = write_picture(picture.header, picture.planes);
  Picture again;
  fuzz_check(read_picture(written, again) == PictureFault::none, "a written picture reads back");
  fuzz_check(again.planes == picture.planes, "a written picture keeps its planes");
  for (int y = 0; y < picture_height; y += 49)
    for (int x = 0; x < picture_width; x += 91) {
      const int colour = pixel_colour(picture, x, y);
      fuzz_check(colour >= 0 && colour <= 15, "a pixel has one of the 16 colours");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  check_plane(bytes);
  check_block(bytes);
  return 0;
}
