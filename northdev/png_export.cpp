#include "northdev/png_export.h"

#include "northdev/file_target.h"
#include "northdev/picture_format.h"
#include "termpic/png_library.h"

#include <vector>

std::string write_map_png(const std::string& path, std::span<const std::uint8_t> rgba) {
  if (rgba.size() != static_cast<std::size_t>(picture_width) * picture_height * 4) return "wrong picture size";
  const PngLibrary* png = png_library();
  if (png == nullptr) return png_library_missing;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(png_width) * png_height);
  for (int y = 0; y < png_height; ++y) {
    const int source_row = y * picture_height / png_height;  // nearest row above
    for (int x = 0; x < png_width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(source_row) * picture_width + static_cast<std::size_t>(x)) * 4;
      // Luma of the display colour; the map only has black and white.
      grey[static_cast<std::size_t>(y) * png_width + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>((299 * rgba[at] + 587 * rgba[at + 1] + 114 * rgba[at + 2] + 500) / 1000);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_width;
  image.height = png_height;
  image.format = PNG_FORMAT_GRAY;
  // Encoded in memory first: the file is only touched once the picture is
  // whole, and the target is never removed on a failed write.
  png_alloc_size_t size = 0;
  if (!png->image_write_to_memory(&image, nullptr, &size, 0, grey.data(), png_width, nullptr) || size == 0) {
    std::string message = image.message;
    png->image_free(&image);
    return message.empty() ? "cannot encode the picture" : message;
  }
  std::vector<std::uint8_t> encoded(size);
  if (!png->image_write_to_memory(&image, encoded.data(), &size, 0, grey.data(), png_width, nullptr)) {
    std::string message = image.message;
    png->image_free(&image);
    return message.empty() ? "cannot encode the picture" : message;
  }
  encoded.resize(size);
  return write_file_keeping_target(path, encoded);
}
