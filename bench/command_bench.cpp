// Answers of the command line against the program's own bare start, in one
// run: each figure's command and its peer run in turn, output to /dev/null,
// and the ratio is taken pair by pair. Prints Markdown.
//   command_bench SKYVANE5 NORTHDEV PNG-FILE
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// An odd count gives median() a single middle run, here the sixteenth of 31 once sorted.
constexpr int runs = 31;

// Takes a copy, so the sort leaves the caller's list in run order. An even count gives the mean of
// the two middle values: 1, 2, 4, 10 gives 3. The list must not be empty.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Wall time from the fork to the child's end, milliseconds; negative when it failed.
double run_ms(const std::vector<std::string>& words) {
  // The pointers reach into the strings of words, which must stay unchanged until execv has read
  // them.
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // If /dev/null does not open, the child still runs, with the outputs it inherited.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    // execv does not search PATH, so the program arguments must be paths.
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves the table text copied from the parent's stdio
    // buffer unflushed, which exit would print a second time; the nonzero status makes the parent
    // return -1.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figure {
  const char* what;
  std::vector<std::string> ours;
  const char* peer_name;
  std::vector<std::string> peer;
  double goal;  // the most ours / peer may be
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: command_bench SKYVANE5 NORTHDEV PNG-FILE\n");
    return 2;
  }
  const std::string skyvane5 = argv[1];
  const std::string northdev = argv[2];
  const std::string png = argv[3];
  const std::vector<Figure> figures = {
      {"`skyvane5 sun-outage`, a year (35N 100W, 97W, 2026)",
       {skyvane5, "sun-outage", "--lat", "35", "--lon", "-100", "--satellite", "97W", "--year", "2026"},
       "`skyvane5 --version`",
       {skyvane5, "--version"},
       4.0},
      {"`skyvane5 declination` (35N 100W, 2026-06-01)",
       {skyvane5, "declination", "--lat", "35", "--lon", "-100", "--date", "2026-06-01"},
       "`skyvane5 --version`",
       {skyvane5, "--version"},
       1.05},
      {"`skyvane5 angles --format json`, the installed catalogue (35N 100W)",
       {skyvane5, "angles", "--lat", "35", "--lon", "-100", "--date", "2026-03-01", "--format", "json"},
       "`skyvane5 --version`",
       {skyvane5, "--version"},
       2.0},
      {"`northdev --year 2026 --png`",
       {northdev, "--year", "2026", "--png", png},
       "`northdev --png` (stored map)",
       {northdev, "--png", png},
       1.3},
  };
  std::printf(
      "Command line against its peer in the same run: wall ms, medians of %d runs each, taken in turn;\n"
      "the ratio is the median of the pairs' ratios.\n\n",
      runs);
  std::printf("| figure | ours, ms | peer | peer, ms | ours / peer | goal |\n|---|---:|---|---:|---:|---:|\n");
  for (const Figure& figure : figures) {
    std::vector<double> ours, peer, ratios;
    for (int k = 0; k < runs; ++k) {
      // The first run ends before the second starts, so a slow spell of the machine tends to fall
      // on both halves of a pair and largely cancels in a / b.
      const double a = run_ms(figure.ours), b = run_ms(figure.peer);
      if (a < 0 || b < 0) {
        std::fprintf(stderr, "command_bench: %s failed\n", figure.what);
        return 1;
      }
      ours.push_back(a);
      peer.push_back(b);
      ratios.push_back(a / b);
    }
    // This can differ from dividing the two printed medians: pairs 2/1, 3/3 and 4/1 have medians 3
    // and 1, yet their ratios 2, 1 and 4 have median 2.
    const double ratio = median(ratios);
    // A missed goal changes only the wording; the exit status stays 0.
    std::printf("| %s | %.2f | %s | %.2f | %.2f | %s %.2f |\n", figure.what, median(ours), figure.peer_name,
                median(peer), ratio, ratio <= figure.goal ? "met, <=" : "NOT met, <=", figure.goal);
  }
  std::printf("\n");
  return 0;
}
