#include "cli/standard_io.h"

#include <ctime>
#include <iostream>

#include "cli/command.h"
#include "host/config_home.h"

CommandIo standard_command_io(std::string program) {
  CommandIo io{.out = std::cout,
               .err = std::cerr,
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
