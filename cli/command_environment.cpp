/*
 * Fills a CommandIo from the machine, then adds the data folder.
 */
#include "cli/command_environment.h"

#include "host/data_folder.h"

CommandIo command_io_from_environment(std::string program) {
  CommandIo io = standard_command_io(std::move(program));
  io.data_folder = data_folder();
  return io;
}
