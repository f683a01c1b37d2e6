// The answers' numbers: fixed() (exact integer digits, std::to_chars beyond) beside snprintf("%.*f") on
// the same values in one run, and the whole json of a catalogue's look
// angles through the answer writer. Prints Markdown.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cli/answer.h"
#include "cli/output.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int runs = 31;

// Sorts its own copy and takes the element at half the size: index 15 of 31. An even count would
// give the upper of the two middle values, and an empty list is not allowed.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Work is a template parameter, so the lambda is called directly and no std::function call is
// added to the time.
template <typename Work>
double microseconds(Work work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main() {
  // Angles and lengths as the commands write them: 0 to 4 decimals, -360 to 360.
  std::mt19937 random(2026);
  // The generator has a fixed seed, so repeated runs of one build measure the same values.
  std::uniform_real_distribution<double> angle(-360.0, 360.0);
  std::vector<double> values(100000);
  for (double& value : values) value = angle(random);

  // Adding up the lengths uses each result, so the compiler cannot drop the timed work as dead;
  // main's return value reads the sum.
  std::size_t bytes = 0, mismatches = 0;
  std::vector<double> ours, peer, ratios;
  for (int k = 0; k < runs; ++k) {
    const double a = microseconds([&] {
      // i % 5 goes through 0 to 4 decimals, so 20,000 of the 100,000 values fall to each.
      for (std::size_t i = 0; i < values.size(); ++i) bytes += fixed(values[i], int(i % 5)).size();
    });
    const double b = microseconds([&] {
      char text[64];
      for (std::size_t i = 0; i < values.size(); ++i) {
        // The text is copied into a std::string so that the peer also pays for making one, as
        // fixed() does.
        bytes += std::string(text, std::size_t(std::snprintf(text, sizeof text, "%.*f", int(i % 5), values[i]))).size();
      }
    });
    ours.push_back(a);
    peer.push_back(b);
    ratios.push_back(a / b);
  }
  // The comparison stands outside the timed loops, so it costs neither side anything.
  for (std::size_t i = 0; i < values.size(); ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", int(i % 5), values[i]);
    // fixed() drops the sign of a value that rounds to zero; printf keeps it.
    const std::string printed = std::strspn(text, "-0.") == std::strlen(text) && text[0] == '-' ? text + 1 : text;
    // With two decimals -0.003 prints as "-0.00", which holds only characters of the set, so the
    // sign is skipped; "-0.50" has a 5 and keeps it.
    mismatches += fixed(values[i], int(i % 5)) != printed;
  }

  // One json answer of 300 satellites' rows, as angles writes it.
  Answer answer{.columns = {{.key = "name"},
                            {.key = "longitude", .decimals = 2},
                            {.key = "elevation", .decimals = 4},
                            {.key = "azimuth_true", .decimals = 4},
                            {.key = "azimuth_magnetic", .decimals = 4},
                            {.key = "skew", .decimals = 4},
                            {.key = "visible"}},
                .rows_key = "satellites"};
  answer.fields.push_back({{.key = "date"}, {text_value("2026-03-01")}});
  for (int s = 0; s < 300; ++s) {
    // The cells carry no keys, so they stand in the order of the columns above. The divisions and
    // shifts set the ranges: longitude within 180 either way, elevation within 90, azimuths from 0
    // to 720.
    answer.rows.push_back({{text_value("Satellite " + std::to_string(s))},
                           {number_value(angle(random) / 2)},
                           {number_value(angle(random) / 4)},
                           {number_value(angle(random) + 360)},
                           {number_value(angle(random) + 360)},
                           {number_value(angle(random) / 2)},
                           {truth_value(s % 2 == 0)}});
  }
  std::vector<double> json_times;
  for (int k = 0; k < runs; ++k) json_times.push_back(microseconds([&] { bytes += answer_json(answer).size(); }));

  std::printf("Numbers of the answers, medians of %d runs in turn (%zu values, 0 to 4 decimals):\n\n", runs,
              values.size());
  std::printf("| figure | ours, ms | peer | peer, ms | ours / peer |\n|---|---:|---|---:|---:|\n");
  std::printf("| fixed() | %.2f | snprintf(\"%%.*f\") | %.2f | %.2f |\n", median(ours) / 1000, median(peer) / 1000,
              median(ratios));
  std::printf("\nThe same text for every value: %s (%zu differ). The json of 300 satellites' rows: %.3f ms.\n\n",
              mismatches == 0 ? "yes" : "NO", mismatches, median(json_times) / 1000);
  // The status is 0 whenever text was produced; differing texts show in the printed line, not
  // here.
  return bytes == 0;
}
