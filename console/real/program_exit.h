#pragma once

// The ordinary end of the program, also for the signals that ask for an end:
// every way out finishes the printer job, stops the sound and gives the
// terminal back in the same order, outside any signal handler.
namespace platform {

// Ends the program now when Ctrl+C (status 130), SIGTERM or SIGHUP came;
// otherwise returns. Called wherever the program waits.
void end_if_signalled();

// The ordinary end, then the signal's default action, so that the caller
// sees the program ended by it.
[[noreturn]] void end_by_signal(int signal_number);

}  // namespace platform
