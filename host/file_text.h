#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A whole file as text, read up to a limit: "-" is standard input, and a
// pipe, /dev/stdin or a device reads as a file does.
struct FileText {
  std::string text;
  bool too_large = false;  // text then holds the first `limit` bytes
};

// Nothing, and the reason (errno's words, or "a folder, not a file"), when it
// cannot be read.
std::optional<FileText> read_file_text(const std::string& path, std::size_t limit, std::string& reason);

// Writes text to path so that path always holds either its old or its new
// text: a temporary file in the same folder, renamed over it; the previous
// file stays as path + ".bak". Missing folders are made (mode 0700). A file
// that may not be written is refused as the shell would ("Permission
// denied"); a replaced file keeps its mode. False and the reason on failure,
// and then nothing has changed.
bool write_file_atomically(const std::string& path, const std::string& text, std::string& reason);
