// Both PNG writers with the PNG library loaded at run time, and on a system
// without it: a clear message, and the file that was there stays as it was.
#include "termpic/png_library.h"
#include "northdev/picture_format.h"
#include "northdev/png_export.h"
#include "skychart/png_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Holds another library name for the length of a scope; the null in the destructor goes back to
// the default, also when a test returns early. Copying is deleted because a copy's end would reset
// the name while the first is still in use.
struct LibraryName {
  explicit LibraryName(const char* name) { set_png_library_name(name); }
  ~LibraryName() { set_png_library_name(nullptr); }
  LibraryName(const LibraryName&) = delete;
  LibraryName& operator=(const LibraryName&) = delete;
};

// A file that cannot be opened reads as empty, so the comparisons fail instead of throwing.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The eight bytes a PNG file starts with; reading in binary keeps the line ends among them
// unchanged.
const std::string png_signature = "\x89PNG\r\n\x1a\n";

// write gives an empty string on success and a message otherwise.
struct Writer {
  const char* name;
  std::function<std::string(const std::string& path)> write;
};

std::vector<Writer> writers() {
  // Static, so that the lambdas can use the pixels without a capture and after writers has
  // returned. Four bytes go to a pixel.
  static const std::vector<std::uint8_t> map(static_cast<std::size_t>(picture_width) * picture_height * 4, 255);
  static const std::vector<std::uint8_t> chart(16 * 8 * 4, 128);
  return {
      {"map", [](const std::string& path) { return write_map_png(path, map); }},
      {"chart", [](const std::string& path) { return write_png_file(path, chart, 16, 8); }},
  };
}

TEST(PngLibrary, WritersMakePngFilesWithTheLibrary) {
  const TempFolder folder;
  for (const Writer& writer : writers()) {
    const std::string path = (folder.path / (std::string(writer.name) + ".png")).string();
    EXPECT_EQ(writer.write(path), "") << writer.name;
    EXPECT_EQ(file_bytes(path).substr(0, 8), png_signature) << writer.name;
  }
}

TEST(PngLibrary, WithoutTheLibraryNothingIsWrittenAndTheOldFileStays) {
  const TempFolder folder;
  const LibraryName missing("libpng-not-installed.so.0");
  for (const Writer& writer : writers()) {
    const std::string kept = folder.write(std::string(writer.name) + "-old.png", "what was there");
    // The message names the usual library, not the name set for the test.
    EXPECT_EQ(writer.write(kept), "the PNG library libpng16.so.16 is not installed") << writer.name;
    EXPECT_EQ(file_bytes(kept), "what was there") << writer.name;

    const std::filesystem::path fresh = folder.path / (std::string(writer.name) + "-new.png");
    // A writer that opened its file before loading the library would leave an empty one here.
    EXPECT_NE(writer.write(fresh.string()), "") << writer.name;
    EXPECT_FALSE(std::filesystem::exists(fresh)) << writer.name;
  }
}

TEST(PngLibrary, TheInstalledLibraryComesBackAfterTheMissingOne) {
  const TempFolder folder;
  { const LibraryName missing("libpng-not-installed.so.0"); }
  // The inner scope has ended, so the library name is back at its default before this write.
  const std::string path = (folder.path / "again.png").string();
  EXPECT_EQ(writers().front().write(path), "");
  EXPECT_EQ(file_bytes(path).substr(0, 8), png_signature);
}

}  // namespace
