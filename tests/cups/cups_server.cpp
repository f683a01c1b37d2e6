/*
 * Launches a throwaway cupsd from templates filled in with a fresh folder's path, then drives it
 * with signals, the CUPS command-line tools and libcups queries. CupsServer carries the folder,
 * socket path and child pid between the calls; start fills it and stop clears the pid and folder.
 * The queue and job functions take just a queue name, so they reach whichever server CUPS_SERVER
 * and libcups were last pointed at. Starting a second server therefore redirects them, until
 * use_cups_server is called for the first one again.
 */
#include "tests/cups/cups_server.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tests/cups/child_process.h"

// The configuration templates and the raw PPD, shared with the by-hand
// script tools/cupsd-test/cupsd-test.sh.
#ifndef SKYVANE_CUPSD_TEST_DIR
#error SKYVANE_CUPSD_TEST_DIR must name tools/cupsd-test
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The search resumes after the inserted text, so a replacement that itself contains the searched
// text is not expanded again. With "@DIR@" and "/tmp/a", "x @DIR@/log" becomes "x /tmp/a/log". The
// searched text must not be empty, since that matches at every position.
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A successful connect proves that something is listening, which the mere existence of the socket
// file would not. The path has to fit in sun_path with its closing zero.
bool socket_answers(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answered;
}

// The tools print their complaint; a clean run says nothing we keep.
std::string run_tool(const std::vector<std::string>& argv) {
  const CommandResult result = run_command(argv);
  if (result.status == 0) return {};
  return argv[0] + " failed (" + std::to_string(result.status) + "): " + result.output;
}

}  // namespace

std::string cups_server_missing_reason() {
  if (!program_exists("cupsd") && !program_exists("/usr/sbin/cupsd")) {
    return "cupsd is not installed (Debian package cups-daemon): print-server tests skipped";
  }
  if (!program_exists("lpadmin") && !program_exists("/usr/sbin/lpadmin")) {
    return "lpadmin is not installed (Debian package cups-client): print-server tests skipped";
  }
  if (geteuid() != 0) return "the private print server needs root: print-server tests skipped";
  return {};
}

// A failed start can leave the folder behind, and after a timeout the running child too. Both stay
// recorded in server, so stop_cups_server can still clear them.
bool start_cups_server(CupsServer& server, std::string& error) {
  server.folder = make_temporary_folder("skyvane-cupsd");
  if (server.folder.empty()) {
    error = "cannot make a folder for the print server";
    return false;
  }
  server.socket = server.folder + "/cups.sock";
  for (const char* sub : {"spool", "tmp", "state", "cache", "log", "out"}) {
    mkdir((server.folder + "/" + sub).c_str(), 0755);
  }
  // The server's filters run as its own unprivileged user and write here.
  chmod((server.folder + "/tmp").c_str(), 01777);
  // The mode passed to mkdir is cut down by the umask, chmod's is not. The sticky bit keeps users
  // from deleting each other's files.
  chmod((server.folder + "/out").c_str(), 01777);
  chmod(server.folder.c_str(), 0755);

  const std::string templates = SKYVANE_CUPSD_TEST_DIR;
  const std::string conf = server.folder + "/cupsd.conf";
  const std::string files = server.folder + "/cups-files.conf";
  for (const auto& [from, to] :
       {std::pair{templates + "/cupsd.conf.in", conf}, std::pair{templates + "/cups-files.conf.in", files}}) {
    const std::string text = read_whole_file(from);
    // An empty template counts as unreadable, so the server is never launched on a blank
    // configuration.
    if (text.empty() || !write_whole_file(to, replace_all(text, "@DIR@", server.folder))) {
      error = "cannot write " + to + " from " + from;
      return false;
    }
  }

  const std::string log = server.folder + "/log/stdout";
  // Taken before the fork, so the child has a value to compare its parent with.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    error = "fork failed";
    return false;
  }
  if (pid == 0) {
    // The server goes when the test process goes, also when it crashed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would ever come; a changed
    // parent pid reveals that case.
    if (getppid() != parent) _exit(126);
    // A process group of its own: signals for the test's group do not reach
    // it, above all the SIGHUP and SIGCONT the kernel sends to the stopped
    // members of a group that becomes orphaned (a run started in the
    // background by a shell that then returned), which wake a paused server.
    setpgid(0, 0);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    if (in >= 0) dup2(in, 0);
    execlp("cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    // Reached when the PATH search found no cupsd to run, as exec returns just on failure.
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    // _exit skips the exit handlers and buffered output copied from the test process. The parent
    // sees the child end and reports it.
    _exit(127);
  }
  server.pid = pid;
  setpgid(pid, pid);  // also here, so that it holds before the first pause

  const auto deadline = Clock::now() + std::chrono::seconds(15);
  while (!socket_answers(server.socket)) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // The child has been reaped here, so its pid may be reused; zero keeps a later stop from
      // signalling a stranger.
      server.pid = 0;
      error = "cupsd ended at start: " + read_whole_file(log) + read_whole_file(server.folder + "/log/error_log");
      return false;
    }
    if (Clock::now() > deadline) {
      error = "cupsd did not answer on " + server.socket + " within 15 s";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  use_cups_server(server);
  return true;
}

void use_cups_server(const CupsServer& server) {
  // The environment variable is for child processes that inherit it, such as the admin tools.
  setenv("CUPS_SERVER", server.socket.c_str(), 1);
  // libcups keeps the server name it first saw: point it here as well.
  cupsSetServer(server.socket.c_str());
}

// A paused server keeps SIGTERM pending until it is continued, so without resume_cups_server first
// this waits the full 10 s and falls back to SIGKILL, which works on a stopped process as well.
void stop_cups_server(CupsServer& server) {
  if (server.pid > 0) {
    kill(server.pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    // Zero means still running. The child's pid or an error ends the loop, so a server that was
    // already killed is reaped without delay.
    while (waitpid(server.pid, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(server.pid, SIGKILL);
        waitpid(server.pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    server.pid = 0;
  }
  remove_folder(server.folder);
  server.folder.clear();
}

bool pause_cups_server(const CupsServer& server) {
  if (server.pid <= 0 || kill(server.pid, SIGSTOP) != 0) return false;
  // kill only asks for the stop: wait until the server has stopped.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(server.pid, &status, WUNTRACED | WNOHANG);
    // The child may have ended instead of stopping, which also returns its pid. Taking the stop
    // report here leaves later waits to see just what happens after the pause.
    if (done == server.pid) return WIFSTOPPED(status);
    if (done == -1 && errno != EINTR) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Call this before resume_cups_server, whose own SIGCONT would count as a wake-up. A report is
// handed out once, so a second call would no longer see the same wake-up.
bool cups_server_stayed_paused(const CupsServer& server) {
  if (server.pid <= 0) return false;
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(server.pid, &status, WCONTINUED | WNOHANG)) == -1 && errno == EINTR) {
  }
  // Reported when it was woken since the pause, or ended.
  return done == 0;
}

void resume_cups_server(const CupsServer& server) {
  if (server.pid > 0) kill(server.pid, SIGCONT);
}

std::string queue_output_path(const CupsServer& server, const std::string& queue) {
  return server.folder + "/out/" + queue + ".prn";
}

std::string add_file_queue(const CupsServer& server, const std::string& queue, QueueDriver driver) {
  // The place of -E matters: after -p it enables the queue and accepts jobs, before it would ask
  // for encryption. Running lpadmin on an existing queue modifies it, so a second call can change
  // the driver.
  std::vector<std::string> argv = {"lpadmin", "-p", queue, "-E", "-v", "file://" + queue_output_path(server, queue)};
  const std::string ppds = SKYVANE_CUPSD_TEST_DIR;
  switch (driver) {
    case QueueDriver::raw_only:
      argv.insert(argv.end(), {"-P", ppds + "/raw.ppd"});
      break;
    case QueueDriver::plain_text:
      argv.insert(argv.end(), {"-P", ppds + "/text.ppd"});
      break;
    case QueueDriver::spooler_raw:
      argv.insert(argv.end(), {"-m", "raw"});
      break;
  }
  return run_tool(argv);
}

std::string stop_queue(const std::string& queue) { return run_tool({"cupsdisable", queue}); }
std::string reject_jobs(const std::string& queue) { return run_tool({"cupsreject", queue}); }
std::string make_default_queue(const std::string& queue) { return run_tool({"lpadmin", "-d", queue}); }
std::string remove_queue(const std::string& queue) { return run_tool({"lpadmin", "-x", queue}); }
std::string cancel_jobs(const std::string& queue) { return run_tool({"cancel", "-a", queue}); }

int count_jobs(const std::string& queue, bool finished) {
  // An own connection: the default one may be in the middle of a document.
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
  if (http == nullptr) return -1;
  cups_job_t* jobs = nullptr;
  // The 0 asks for the jobs of all users, not just the caller's own.
  const int count =
      cupsGetJobs2(http, &jobs, queue.c_str(), 0, finished ? CUPS_WHICHJOBS_COMPLETED : CUPS_WHICHJOBS_ACTIVE);
  // A failed query starts at -1 and skips the loop. With three ended jobs, one of them cancelled,
  // the finished count is 2.
  int counted = count < 0 ? -1 : 0;
  for (int i = 0; i < count; ++i) {
    // Finished means printed: a cancelled or aborted job does not count.
    if (!finished || jobs[i].state == IPP_JSTATE_COMPLETED) ++counted;
  }
  cupsFreeJobs(count, jobs);
  httpClose(http);
  return counted;
}

std::vector<std::string> finished_job_formats(const std::string& queue) {
  std::vector<std::string> formats;
  http_t* http =
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000, nullptr);
  if (http == nullptr) return formats;
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(http, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
  for (int i = 0; i < count; ++i) {
    // A job without a format still adds an empty string, so the list has one entry per printed
    // job.
    if (jobs[i].state == IPP_JSTATE_COMPLETED) formats.push_back(jobs[i].format != nullptr ? jobs[i].format : "");
  }
  cupsFreeJobs(count, jobs);
  httpClose(http);
  return formats;
}

// A count of -1 is not idle, so an unreachable server is asked again until the timeout. The
// deadline is checked between queries, so a slow one can overrun it, and a timeout of zero returns
// false without asking.
bool wait_until_queue_idle(const std::string& queue, double timeout_seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeout_seconds);
  while (Clock::now() < deadline) {
    if (count_jobs(queue, false) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}
