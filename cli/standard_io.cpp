#include "cli/standard_io.h"

#include <ext/stdio_sync_filebuf.h>

#include <cstdio>
#include <ctime>
#include <ostream>

#include "cli/command.h"
#include "host/config_home.h"

namespace {

// Standard output and error as std::cout and std::cerr are, kept in step with
// stdio, but made when a command first asks for them: a program that includes
// <iostream> builds the streams and their locale before main, which maps most
// of the C++ library's code, and the full-screen program never writes a
// stream.
struct StandardStreams {
  __gnu_cxx::stdio_sync_filebuf<char> out_buffer{stdout};
  __gnu_cxx::stdio_sync_filebuf<char> err_buffer{stderr};
  std::ostream out{&out_buffer};
  std::ostream err{&err_buffer};

  StandardStreams() {
    err.tie(&out);  // what was written comes out before a message about it
    err.setf(std::ios_base::unitbuf);
  }
};

StandardStreams& standard_streams() {
  static StandardStreams streams;
  return streams;
}

}  // namespace

CommandIo standard_command_io(std::string program) {
  StandardStreams& streams = standard_streams();
  CommandIo io{.out = streams.out,
               .err = streams.err,
               .program = std::move(program),
               .data_folder = {},
               .config_home = config_home(),
               .today = {1970, 1, 1},
               .local_offset = local_offset_minutes};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) io.today = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  return io;
}

std::optional<int> local_offset_minutes(long utc_minute) {
  const std::time_t moment = static_cast<std::time_t>(utc_minute) * 60;
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) return std::nullopt;
  // Offsets of whole seconds (old mean times) are shown to the minute.
  return static_cast<int>(local.tm_gmtoff / 60);
}

int finish_command(CommandIo& io, int status) {
  io.out.flush();
  if (!io.out) {
    write_message(io, "the answer could not be written");
    return status_failed;
  }
  return status;
}
