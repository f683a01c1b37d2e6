#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A private print server for the tests: its own folder under the temporary
// folder, one unix socket, no network; queues print to files in its folder.
// Started as a child of the test process, which it does not outlive.
struct CupsServer {
  std::string folder;  // removed when the server stops
  std::string socket;  // folder + "/cups.sock"
  pid_t pid = 0;       // 0 when not running
};

// Why no server can be started on this machine ("" when one can).
std::string cups_server_missing_reason();

// Starts the server, waits until it answers and points CUPS_SERVER at it.
// On failure returns false with the reason in error.
bool start_cups_server(CupsServer& server, std::string& error);
// Stops the server and removes its folder; safe to call twice.
void stop_cups_server(CupsServer& server);
// Points CUPS_SERVER and this process's client library at the server.
void use_cups_server(const CupsServer& server);

// Stops the server where it stands: it keeps its socket and connections but
// reads nothing. Returns once it has stopped; false when it could not be.
bool pause_cups_server(const CupsServer& server);
// True when the paused server has not been woken (nor ended) since.
bool cups_server_stayed_paused(const CupsServer& server);
void resume_cups_server(const CupsServer& server);

// The file a queue of this server prints to.
std::string queue_output_path(const CupsServer& server, const std::string& queue);

// What a queue's driver takes: raw jobs only, or plain text as well (as a
// driverless printer's queue does); both print to the file unchanged. The
// spooler's own raw queue (no driver) takes anything but, with a file
// device, prints nothing at all: only its jobs' formats can be checked.
enum class QueueDriver { raw_only, plain_text, spooler_raw };

// Queue administration through the server's own tools; "" or the tool's
// complaint.
std::string add_file_queue(const CupsServer& server, const std::string& queue,
                           QueueDriver driver = QueueDriver::raw_only);
std::string stop_queue(const std::string& queue);   // printer-state stopped
std::string reject_jobs(const std::string& queue);  // not accepting jobs
std::string make_default_queue(const std::string& queue);
std::string remove_queue(const std::string& queue);
std::string cancel_jobs(const std::string& queue);  // the server ends them

// Jobs of a queue as the server reports them: the unfinished ones, or the
// ones printed to the end; -1 when the server cannot be asked.
int count_jobs(const std::string& queue, bool finished);
// The document formats of the queue's jobs printed to the end.
std::vector<std::string> finished_job_formats(const std::string& queue);
// Waits until the queue has no unfinished job; false on timeout.
bool wait_until_queue_idle(const std::string& queue, double timeout_seconds);
