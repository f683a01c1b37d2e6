// locfind's search beside grep -i on the same state file, in one run: wall
// time from start to end of `locfind STATE PART` and of `grep -i PART FILE`,
// the two run in turns, medians, and the median of each pair's ratio; and
// whether they find the same places (the place rows grep prints whose name
// holds the part). Prints Markdown.
//   locfind_search LOCFIND STATE_FILES_FOLDER
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "locfind/state_file.h"

extern char** environ;

namespace {

constexpr int runs = 101;  // each program
constexpr const char* state = "CA";
constexpr const char* part = "san";
constexpr double goal = 1.5;

// Runs the program to its end with its output to the file descriptor;
// seconds, or -1 when it could not run or failed.
double run_seconds(const std::vector<std::string>& words, int out_fd) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

std::string output_of(const std::vector<std::string>& words) {
  char path[] = "/tmp/locfind-search-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  run_seconds(words, fd);
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(got));
  close(fd);
  unlink(path);
  return text;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: locfind_search LOCFIND STATE_FILES_FOLDER\n");
    return 2;
  }
  const std::vector<std::string> locfind = {argv[1], state, part};
  const std::vector<std::string> grep = {"grep", "-i", part, std::string(argv[2]) + "/LL-" + state};

  // The places each finds: locfind's csv names; grep's lines read as rows.
  std::set<std::string> by_locfind, by_grep;
  const std::string csv = output_of({argv[1], state, part, "--format", "csv"});
  for (std::size_t start = csv.find('\n') + 1; start < csv.size();) {
    const std::size_t end = csv.find('\n', start);
    by_locfind.insert(csv.substr(start, csv.find(',', start) - start));
    start = end == std::string::npos ? csv.size() : end + 1;
  }
  for (const locfind::PlaceRow& row : locfind::read_place_rows(output_of(grep)))
    if (lower(row.name).find(part) != std::string::npos) by_grep.insert(row.name);

  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::vector<double> ours, theirs, ratios;
  for (int k = 0; k < runs; ++k) {
    ours.push_back(run_seconds(locfind, null_fd));
    theirs.push_back(run_seconds(grep, null_fd));
    ratios.push_back(ours.back() / theirs.back());
  }
  close(null_fd);
  if (*std::min_element(ours.begin(), ours.end()) < 0 || *std::min_element(theirs.begin(), theirs.end()) < 0) {
    std::fprintf(stderr, "locfind_search: a run failed\n");
    return 1;
  }
  const double ours_ms = median(ours) * 1e3, theirs_ms = median(theirs) * 1e3;
  std::printf(
      "locfind's search, wall ms, median of %d runs each, in turns; the ratio is the median of the pairs'\n"
      "ratios\n\n",
      runs);
  std::printf("| figure | locfind | grep -i | locfind / grep | goal |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  std::printf("| `locfind %s %s` beside `grep -i %s LL-%s` | %.2f | %.2f | %.2f | %.1f |\n", state, part, part, state,
              ours_ms, theirs_ms, median(ratios), goal);
  std::printf("| places found | %zu | %zu | %s | same |\n", by_locfind.size(), by_grep.size(),
              by_locfind == by_grep ? "same" : "DIFFERENT");
  return 0;
}
