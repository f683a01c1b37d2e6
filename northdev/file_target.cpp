#include "northdev/file_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "console/real/write_all.h"

namespace {

constexpr int most_link_hops = 40;  // as the kernel allows

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path the links lead to; a dangling link leads to the file it names,
// which is then made. A loop stops after the kernel's limit and fails later.
std::string follow_links(std::string path) {
  for (int hop = 0; hop < most_link_hops; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return path;
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : folder_of(path) + "/" + target;
  }
  return path;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) { return ::write_all(fd, bytes.data(), bytes.size()); }

std::string error_text() { return std::strerror(errno); }

std::string write_straight(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return error_text();
  const bool written = write_all(fd, bytes);
  const std::string why = written ? std::string() : error_text();
  if (close(fd) != 0 && written) return error_text();
  return why;
}

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// ".NAME.XXXXXX" beside the target, the name cut where the whole would be
// longer than the folder allows: the rename gives the file its real name.
std::string temporary_beside(const std::string& path) {
  const std::string folder = folder_of(path);
  const std::string suffix = ".XXXXXX";
  long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  std::string name = name_of(path);
  const std::size_t room = static_cast<std::size_t>(longest) - 1 - suffix.size();
  if (name.size() > room) name.resize(room);
  return folder + "/." + name + suffix;
}

std::string write_beside_and_rename(const std::string& path, const struct stat* existing,
                                    std::span<const std::uint8_t> bytes) {
  std::string temporary = temporary_beside(path);
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return error_text();
  // The new file takes the old one's permissions and, where allowed, owner.
  if (existing != nullptr) {
    [[maybe_unused]] const int owned = fchown(fd, existing->st_uid, existing->st_gid);
    fchmod(fd, existing->st_mode & 07777);
  } else {
    fchmod(fd, new_file_mode());
  }
  std::string why;
  if (!write_all(fd, bytes) || fsync(fd) != 0) why = error_text();
  if (close(fd) != 0 && why.empty()) why = error_text();
  if (why.empty() && rename(temporary.c_str(), path.c_str()) != 0) why = error_text();
  if (!why.empty()) unlink(temporary.c_str());
  return why;
}

}  // namespace

std::string write_file_keeping_target(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) return std::strerror(ENOENT);
  const std::string target = follow_links(path);
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return write_straight(target, bytes);
    // Replaced only where it could be written in place: a file we may not
    // write is refused as the shell's "> file" refuses it.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return error_text();
    return write_beside_and_rename(target, &info, bytes);
  }
  if (errno != ENOENT) return error_text();
  return write_beside_and_rename(target, nullptr, bytes);
}
