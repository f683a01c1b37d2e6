// Reading a catalogue file of 100,000 and 200,000 lines, beside the floor of
// any reader (splitting the same text into lines and copying each name): the
// reading grows with the lines, not with their square. Medians of repeated
// runs, CPU milliseconds.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/satellite_list.h"

namespace {

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <typename Work>
double median_ms(int runs, Work work) {
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) {
    const double start = cpu_ms();
    work();
    times.push_back(cpu_ms() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Lines as a real catalogue holds them: a slot, a band, a name and an alias.
std::string catalogue_text(int lines) {
  std::string text = "# Source: bench\n# Date: 2026-01-01\n";
  char line[128];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "%6.1f%c  %-5s Satellite %d | Earlier %d\n", (i % 1800) / 10.0, i % 2 ? 'W' : 'E',
                  i % 3 ? "Ku" : "C,Ku", i, i);
    text += line;
  }
  return text;
}

std::size_t split_floor(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    names.emplace_back(line.substr(std::min<std::size_t>(14, line.size())));
  }
  return names.size();
}

}  // namespace

int main(int argc, char** argv) {
  // --write FILE: the 100,000-line catalogue, for timing the whole command.
  if (argc == 3 && std::string_view(argv[1]) == "--write") {
    std::FILE* file = std::fopen(argv[2], "w");
    const std::string text = catalogue_text(100000);
    const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file == nullptr || std::fclose(file) != 0 || !written) return 1;
    return 0;
  }
  std::printf("Catalogue file read (CPU ms, median of 5)\n");
  std::printf("%-10s %10s %10s %12s\n", "lines", "MB", "read", "split floor");
  for (const int lines : {100000, 200000}) {
    const std::string text = catalogue_text(lines);
    std::size_t kept = 0, split = 0;
    const double read = median_ms(5, [&] { kept = read_catalogue(text).satellites.size(); });
    const double floor = median_ms(5, [&] { split = split_floor(text); });
    if (kept != std::size_t(lines) || split < kept) {
      std::fprintf(stderr, "catalogue_read: %zu of %d lines read\n", kept, lines);
      return 1;
    }
    std::printf("%-10d %10.1f %10.1f %12.1f\n", lines, double(text.size()) / 1e6, read, floor);
  }
  return 0;
}
