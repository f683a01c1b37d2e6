#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/answer.h"
#include "cli/command_io.h"
#include "cli/options.h"
#include "pointing/site_geometry.h"

// Many sites in one run (--sites FILE, or - for standard input), one a line:
//     # a comment; blank lines are skipped
//     40.5N  100W            Home
//     -33.9  151.2  58       Sydney office
// LAT and LON as --lat and --lon take them, then optionally HEIGHT in metres
// (a number, -1000 to 20000; else --height) and a NAME, the rest of the line.
// A '#' starts a comment anywhere on a line.

struct NamedSite {
  GeodeticPlace place;
  std::string name;  // "" when the line gives none
  int line;          // 1-based
};

struct SiteProblem {
  int line;  // 1-based
  std::string message;
};

struct SiteReading {
  std::vector<NamedSite> sites;       // the good lines, in order
  std::vector<SiteProblem> problems;  // empty for a good file; at most site_problem_limit
};

constexpr std::size_t site_problem_limit = 20;
constexpr std::size_t site_line_limit = 4096;       // bytes
constexpr std::size_t site_file_limit = 16u << 20;  // bytes

SiteReading read_sites(std::string_view text, float default_height_m);

extern const OptionSpec sites_option;  // --sites FILE|-

// The columns that say which site a row is for, first in an answer's rows,
// and a site's cells in them: its name, latitude, longitude and height.
std::vector<AnswerColumn> site_columns();
std::vector<AnswerCell> site_cells(const NamedSite& site);

// The sites of --sites, or nothing when it is not given. A file with bad
// lines has each written as "FILE:LINE: message" and is a UsageError, so
// nothing is answered for it; --lat or --lon beside --sites is one too.
std::optional<std::vector<NamedSite>> sites_from_options(const ParsedOptions& parsed, const CommandIo& io);
