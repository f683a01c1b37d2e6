#include "skychart/png_file.h"

#include <cstring>

#include "termpic/png_library.h"

// Checks the picture's size against its buffer, then hands the pixels to libpng's simplified
// interface, and turns each failure into a message for the caller.
std::string write_png_file(const std::string& path, std::span<const std::uint8_t> rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return "no picture";
  const PngLibrary* png = png_library();
  if (png == nullptr) return png_library_missing;
  png_image image;
  // libpng wants the structure zeroed, with its version set, before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The stride of width * 4 means rows follow each other without padding, top row first.
  if (!png->image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr)) {
    const std::string message = image.message;
    png->image_free(&image);
    return message.empty() ? "cannot write the file" : message;
  }
  return {};
}
