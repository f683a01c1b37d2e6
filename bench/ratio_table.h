#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// The one table of the benches: each figure of ours beside its peer measured
// in the same run, the ratio taken pair by pair (the median of the runs'
// ratios), and its goal. A row without a goal stands beside the others to
// show a trade. Adding a figure is adding a row.
struct RatioRow {
  std::string figure;  // what is measured, with its unit
  double ours;
  std::string peer;  // what it is measured beside
  double peer_value;
  double ratio;     // NAN when the peer's figure is 0
  double goal = 0;  // the ratio to stay at or under; 0: none
  const char* format = "%.2f";
};

inline void print_ratio_head() {
  std::printf("| figure | ours | peer | peer's | ours / peer | goal |\n|---|---:|---|---:|---:|---:|\n");
}

// Prints the row; false when it has a goal and misses it.
inline bool print_ratio_row(const RatioRow& row) {
  char ours[32], peer[32], ratio[32] = "-", goal[32] = "beside";
  std::snprintf(ours, sizeof ours, row.format, row.ours);
  std::snprintf(peer, sizeof peer, row.format, row.peer_value);
  if (!std::isnan(row.ratio)) std::snprintf(ratio, sizeof ratio, "%.2f", row.ratio);
  const bool met = row.goal <= 0 || (!std::isnan(row.ratio) && row.ratio <= row.goal);
  if (row.goal > 0) std::snprintf(goal, sizeof goal, "%s <= %.2f", met ? "met," : "NOT met,", row.goal);
  std::printf("| %s | %s | %s | %s | %s | %s |\n", row.figure.c_str(), ours, row.peer.c_str(), peer, ratio, goal);
  return met;
}
