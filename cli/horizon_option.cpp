/*
 * Reads the skyline file named on the command line and parses it into a profile, turning a failure
 * of either step into a UsageError that begins with the path.
 */
#include "cli/horizon_option.h"

#include "host/file_text.h"

namespace {

// 1 << 20 is 1048576 bytes. The "1 MB" in the message below is typed by hand, so change the two
// together.
constexpr std::size_t horizon_limit = 1 << 20;  // bytes; a skyline is a few hundred lines

}  // namespace

const OptionSpec horizon_option{
    .name = "horizon",
    .kind = ValueKind::file,
    .value_name = "FILE",
    .help =
        "the site's skyline: lines of \"azimuth elevation\" in degrees, straight between them, # starting a "
        "comment",
};

std::optional<HorizonProfile> horizon_from_options(const ParsedOptions& parsed) {
  const std::string* given = option_text(parsed, horizon_option);
  if (given == nullptr) return std::nullopt;
  const std::string& path = *given;
  std::string reason;
  const auto file = read_file_text(path, horizon_limit, reason);
  if (!file) throw UsageError(path + ": " + reason);
  if (file->too_large) throw UsageError(path + ": larger than 1 MB");
  const HorizonReading reading = read_horizon(file->text);
  if (!reading.profile) throw UsageError(path + ":" + std::to_string(reading.fault.line) + ": " + reading.fault.reason);
  return reading.profile;
}
