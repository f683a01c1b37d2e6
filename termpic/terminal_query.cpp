/*
 * Sends the terminal its questions in one write, then gathers replies until they are complete, the
 * input ends or the time is up. Elapsed time is measured from before the write, on a steady clock
 * that changes to the system time cannot disturb.
 */
#include "termpic/terminal_query.h"

#include "console/real/write_all.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>

TerminalAnswers ask_terminal(int input_fd, int output_fd, const std::string& ask_attributes, bool ask_kitty,
                             int limit_ms) {
  if (ask_attributes.empty() && !ask_kitty) return {};
  std::string questions;
  // The kitty query goes first, so a terminal replying in order has dealt with it before it
  // answers the attributes request.
  if (ask_kitty) questions += kitty_query;
  questions += ask_attributes;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  write_all(output_fd, questions);

  std::string heard;
  int last_arrival = 0;
  TerminalAnswers answers;
  for (;;) {
    const int elapsed =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    if (elapsed > limit_ms) break;
    pollfd entry{input_fd, POLLIN, 0};
    // The extra millisecond keeps the timeout above zero: at 200 of 200 ms poll waits 1 ms instead
    // of spinning, and the next pass sees 201 and stops.
    const int ready = ::poll(&entry, 1, limit_ms - elapsed + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;  // the time is looked at again above
    char buffer[256];
    const ssize_t got = ::read(input_fd, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // End of input or a real read error ends the listening, but what was heard before is still
    // decoded below.
    if (got <= 0) break;
    heard.append(buffer, static_cast<std::size_t>(got));
    last_arrival =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    // All the text so far is decoded again, since one reply may be split over several reads.
    answers = decode_answers(heard, last_arrival, limit_ms);
    if (answers.complete) return answers;
  }
  return decode_answers(heard, last_arrival, limit_ms);
}
