/*
 * Reads whole files into memory and replaces files by way of a temporary one beside them. Both
 * directions loop, since read and write may each move fewer bytes than asked. Replacing keeps a
 * fixed order: folders, permission checks, the new text written and synced, the backup, then the
 * rename. Once the temporary file exists, every failure unlinks it before returning.
 */
#include "host/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::optional<FileText> read_file_text(const std::string& path, std::size_t limit, std::string& reason) {
  const bool standard_input = path == "-";
  const int fd = standard_input ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  auto done = [&] {
    if (!standard_input) close(fd);
  };
  // open succeeds on a folder for reading, so it is told apart here, before any read.
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    done();
    reason = "a folder, not a file";
    return std::nullopt;
  }
  FileText file;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
      done();
      return std::nullopt;
    }
    if (got == 0) break;
    // The text never outgrows limit, so this cannot wrap. A file of exactly limit bytes is not too
    // large: at 10 of 10, room is 0 and the next read gives 0.
    const std::size_t room = limit - file.text.size();
    if (std::size_t(got) > room) {
      file.text.append(buffer, room);
      file.too_large = true;
      break;
    }
    file.text.append(buffer, std::size_t(got));
  }
  done();
  return file;
}

namespace {

bool make_folders(const std::string& folder, std::string& reason) {
  // Starting at 1 skips the root's slash: "/a/b" makes "/a", then "/a/b", where npos takes the
  // whole string and ends the loop.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      reason = part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += std::size_t(wrote);
  }
  return true;
}

// A copy of from at to, for a folder where hard links cannot be made.
bool copy_file(const std::string& from, const std::string& to) {
  std::string reason;
  const std::optional<FileText> old = read_file_text(from, std::size_t(1) << 30, reason);
  if (!old || old->too_large) return false;
  const int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool good = write_all(fd, old->text);
  return close(fd) == 0 && good;
}

}  // namespace

bool write_file_atomically(const std::string& path, const std::string& text, std::string& reason) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  if (!make_folders(folder, reason)) return false;
  struct stat old {};
  const bool replacing = stat(path.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) {
    reason = "a folder, not a file";
    return false;
  }
  // rename needs write permission on the folder alone, so without the check of the file itself a
  // read-only one would be replaced.
  if ((replacing && access(path.c_str(), W_OK) != 0) || access(folder.c_str(), W_OK) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  mode_t mode = 0;
  if (replacing) {
    mode = old.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so it is put back at once. With 022 a new file gets
    // 0644, where mkstemp made it 0600.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  const bool written = write_all(fd, text) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  // Saved because close may overwrite errno.
  const int saved = errno;
  if (close(fd) != 0 || !written) {
    reason = std::strerror(written ? errno : saved);
    unlink(temporary.c_str());
    return false;
  }
  if (replacing) {
    const std::string backup = path + ".bak";
    // link refuses a name that exists, so the previous backup goes first; having none is no
    // failure.
    if (unlink(backup.c_str()) != 0 && errno != ENOENT) {
      reason = backup + ": " + std::strerror(errno);
      unlink(temporary.c_str());
      return false;
    }
    if (link(path.c_str(), backup.c_str()) != 0 && !copy_file(path, backup)) {
      reason = backup + ": " + std::strerror(errno);
      unlink(temporary.c_str());
      return false;
    }
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    reason = std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
