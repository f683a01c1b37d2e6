#include "cli/command.h"

#include <new>

#include "cli/catalogue_choice.h"

int run_command(const Command& command, std::span<char* const> args, CommandIo& io) {
  try {
    const ParsedOptions options = parse_options(args, command.options);
    if (options.has("help")) {
      io.out << command.help;
      return status_ok;
    }
    return command.run(options, io);
  } catch (const UsageError& error) {
    io.err << io.program << ": " << error.what() << "\n";
    return status_bad_usage;
  } catch (const CatalogueMissing& error) {
    io.err << io.program << ": " << error.what() << "\n";
    return status_failed;
  } catch (const std::bad_alloc&) {
    io.err << io.program << ": out of memory\n";
    return status_failed;
  }
}
