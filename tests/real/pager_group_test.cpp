// The state file's pager, opened from skyvane5's menu through locfind, when
// a signal ends the program: the pager runs under the interpreter, which
// dies at once, while the pager takes its time to go. Every program waits
// for its child's whole process group before the terminal is restored, so
// nothing of the pager reaches the terminal after skyvane5 has ended.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/tmux_pane.h"

namespace {

// A pager that notes its start and, on the end signal, writes to the
// terminal a while later, notes that it has gone and ends.
const char slow_pager[] =
    "mkdir -p bin && cat > bin/slowpager <<EOF\n"
    "#!/bin/sh\n"
    "trap 'sleep 0.4; printf \"PAGER LEFT\\\\n\"; echo gone > $PWD/pager-ended; exit 0' TERM HUP\n"
    "echo started > $PWD/pager-started\n"
    "while :; do sleep 0.05; done\n"
    "EOF\n"
    "chmod +x bin/slowpager\n";

std::string script() {
  return std::string(slow_pager) +
         "export TERM=tmux-256color SKYVANE_SOUND=off PAGER=\"$PWD/bin/slowpager\"\n" SKYVANE5_PROGRAM
         "\n"
         "echo $? > program-status\n"
         // What the shell finds when the program has ended.
         "if [ -e pager-ended ]; then echo pager-gone > at-end; else echo pager-running > at-end; fi\n";
}

TEST(PagerProcessGroup, EndSignalWaitsForThePagerBeforeTheTerminalIsRestored) {
  for (int signal_number : {SIGTERM, SIGHUP}) {
    TmuxPane pane = start_pane(script());
    const std::string folder = pane.folder + "/";
    ASSERT_TRUE(wait_for_text(pane, "PRESS  ANY  KEY")) << pane_text(pane);
    send_keys(pane, {"x", "5"});
    ASSERT_TRUE(wait_for_text(pane, "Press any KEY to START")) << pane_text(pane);
    send_keys(pane, {"x"});
    ASSERT_TRUE(wait_for_text(pane, "To Exit")) << pane_text(pane);
    send_text(pane, "1");
    send_keys(pane, {"Enter"});
    ASSERT_TRUE(eventually([&] { return file_exists(folder + "pager-started"); })) << pane_text(pane);
    const int program = pane_child_pid(pane);
    ASSERT_GT(program, 0);
    kill(program, signal_number);
    ASSERT_TRUE(eventually([&] { return !read_file_text(folder + "at-end").empty(); })) << pane_text(pane);
    EXPECT_EQ(read_file_text(folder + "program-status"), std::to_string(128 + signal_number) + "\n");
    EXPECT_EQ(read_file_text(folder + "at-end"), "pager-gone\n") << "signal " << signal_number;
    EXPECT_EQ(pane_format(pane, "#{alternate_on}"), "0");
    EXPECT_EQ(pane_format(pane, "#{cursor_flag}"), "1");
    stop_pane(pane);
  }
}

}  // namespace
