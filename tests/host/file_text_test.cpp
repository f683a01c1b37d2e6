/*
 * Checks reading a file into memory under a byte limit. read_file_text returns the text with a
 * too_large mark when there is more than the limit, and an empty optional with a reason when the
 * path cannot be read. Temporary files cover the sizes around the limit, and a pipe covers input
 * of unknown length.
 */
#include "host/file_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

namespace {

// Text of a given length that shows where a piece went missing or doubled.
std::string numbered_text(std::size_t length) {
  std::string text;
  // Numbers make each stretch different; a length of 5 gives 0, 1 and 2 on their lines, the last
  // newline cut off.
  for (std::size_t i = 0; text.size() < length; ++i) text += std::to_string(i) + '\n';
  text.resize(length);
  return text;
}

TEST(FileText, PlainFileWholeUpToTheLimitAndCutOneByteBeyond) {
  struct Case {
    std::size_t length;
    std::size_t limit;
    bool too_large;
  };
  // Reaching the limit exactly is not too large, so a limit of 0 still accepts an empty file.
  const Case cases[] = {
      {0, 100, false},          {1, 100, false},         {99, 100, false},       {100, 100, false},
      {101, 100, true},         {5000, 100, true},       {1, 0, true},           {0, 0, false},
      {200000, 1 << 20, false}, {200000, 200000, false}, {200001, 200000, true},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string text = numbered_text(c.length);
    const std::string path = folder.write("file", text);
    std::string reason;
    const std::optional<FileText> file = read_file_text(path, c.limit, reason);
    ASSERT_TRUE(file.has_value()) << c.length << " bytes: " << reason;
    EXPECT_EQ(file->too_large, c.too_large) << c.length << " bytes, limit " << c.limit;
    EXPECT_EQ(file->text, text.substr(0, c.limit)) << c.length << " bytes, limit " << c.limit;
  }
}

// A pipe has no size to read by: it comes in pieces, more than one read's worth.
TEST(FileText, PipeReadWholeAsItComes) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string text = numbered_text(300000);
  // The writer needs its own thread: 300000 bytes can exceed what the pipe holds, and a write
  // would then wait for a reader.
  std::thread writer([&] {
    for (std::size_t at = 0; at < text.size(); at += 7000) {
      const std::string piece = text.substr(at, 7000);
      ASSERT_EQ(write(ends[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
    }
    // Closing the write end is what gives the reader its end of file.
    close(ends[1]);
  });
  std::string reason;
  const std::optional<FileText> file = read_file_text("/dev/fd/" + std::to_string(ends[0]), 1 << 20, reason);
  writer.join();
  close(ends[0]);
  ASSERT_TRUE(file.has_value()) << reason;
  EXPECT_FALSE(file->too_large);
  EXPECT_EQ(file->text, text);
}

TEST(FileText, WhatCannotBeReadSaysWhy) {
  TempFolder folder;
  std::string reason;
  EXPECT_FALSE(read_file_text(folder.path.string(), 100, reason).has_value());
  // A folder gets a message of its own; the missing path below gets the system's.
  EXPECT_EQ(reason, "a folder, not a file");
  EXPECT_FALSE(read_file_text((folder.path / "missing").string(), 100, reason).has_value());
  EXPECT_EQ(reason, "No such file or directory");
}

}  // namespace
