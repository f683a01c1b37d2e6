// Printing through the spooler: one job per program run, on a connection of
// its own. The job is created at the first byte and each byte is handed to
// the client library as it comes (it packs them into its own send buffer);
// the document is finished at close, also after a failed write, so whatever
// reached the server prints. Every write and the finish are checked: a lost
// server is a write that failed without a report, an answer from the server
// is its report of an error.
#include "console/real/printer_cups.h"

#include <sys/socket.h>

#include <cerrno>
#include <string>

#include "console/program_end.h"
#include "console/real/cups_library.h"

namespace {

// The one job of this program run. The state of the job lives here, reset by
// every open and close.
struct CupsJob {
  const CupsLibrary* cups = nullptr;
  http_t* http = nullptr;  // our connection to the server
  bool ready = false;      // open found a queue that takes jobs
  std::string queue;       // the queue's own name, without instance
  const char* format = CUPS_FORMAT_TEXT;
  int job_id = 0;              // 0 until the first byte created the job
  bool document_open = false;  // bytes may be streamed
  int error = 0;               // the code of the first failure, then sticky
  bool stalled = false;        // the server stopped taking what we send
};

CupsJob job;

constexpr char raw_suffix[] = ",raw";
constexpr int connect_timeout_ms = 30000;
// A server that takes nothing for this long is lost, although its socket
// stands: the library would otherwise drop what it could not send and say
// the write went well.
constexpr double stall_seconds = 10;

struct SpoolerTarget {
  std::string name;  // queue, "queue/instance", or empty: the default
  std::string instance;
  bool raw = false;  // asked for raw
};

SpoolerTarget parse_target(std::string target) {
  SpoolerTarget parsed;
  const std::size_t suffix = sizeof raw_suffix - 1;
  if (target.size() >= suffix && target.compare(target.size() - suffix, suffix, raw_suffix) == 0) {
    parsed.raw = true;
    target.resize(target.size() - suffix);
  }
  const auto slash = target.find('/');
  parsed.name = target.substr(0, slash);
  if (slash != std::string::npos) parsed.instance = target.substr(slash + 1);
  return parsed;
}

const char* null_if_empty(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

int give_up_on_stall(http_t*, void*) {
  job.stalled = true;
  return 0;
}

http_t* connect_to_server(const CupsLibrary& cups) {
  http_t* http = cups.connect(cups.server(), cups.ipp_port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                              connect_timeout_ms, nullptr);
  if (http != nullptr) cups.set_timeout(http, stall_seconds, give_up_on_stall, nullptr);
  return http;
}

// The spooler's own raw queue passes every job unfiltered; a queue whose
// driver takes no plain text passes only raw jobs. Either is sent raw.
bool is_raw_queue(const CupsLibrary& cups, http_t* http, cups_dest_t* dest) {
  const char* model = cups.get_option("printer-make-and-model", dest->num_options, dest->options);
  if (model != nullptr && std::string(model) == "Local Raw Printer") return true;
  cups_dinfo_t* info = cups.copy_dest_info(http, dest);
  if (info == nullptr) return false;
  ipp_attribute_t* formats = cups.find_dest_supported(http, dest, info, "document-format");
  const bool raw_only = formats != nullptr && !cups.contains_string(formats, CUPS_FORMAT_TEXT);
  cups.free_dest_info(info);
  return raw_only;
}

// Finds the queue, checks that it takes jobs now and chooses the format:
// true when the job may go there.
bool find_accepting_queue(const SpoolerTarget& target) {
  const CupsLibrary& cups = *job.cups;
  cups_dest_t* dests = nullptr;
  const int count = cups.get_dests(job.http, &dests);
  cups_dest_t* dest = cups.get_dest(null_if_empty(target.name), null_if_empty(target.instance), count, dests);
  bool found = false;
  if (dest != nullptr && dest->name != nullptr) {
    // printer-state 5 is "stopped"; a queue that rejects jobs says false.
    const char* state = cups.get_option("printer-state", dest->num_options, dest->options);
    const char* accepting = cups.get_option("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool stopped = state != nullptr && std::string(state) == "5";
    const bool rejecting = accepting != nullptr && std::string(accepting) == "false";
    if (!stopped && !rejecting) {
      found = true;
      job.queue = dest->name;
      job.format = target.raw || is_raw_queue(cups, job.http, dest) ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT;
    }
  }
  cups.free_dests(count, dests);
  return found;
}

const char* job_title() {
  return program_invocation_short_name != nullptr && *program_invocation_short_name != '\0'
             ? program_invocation_short_name
             : "report";
}

// Creates the job and opens its one document: 0, or the code to stop with.
int start_job() {
  const CupsLibrary& cups = *job.cups;
  job.job_id = cups.create_job(job.http, job.queue.c_str(), job_title(), 0, nullptr);
  if (job.job_id == 0) return device_unavailable;
  const http_status_t status = cups.start_document(job.http, job.queue.c_str(), job.job_id, job_title(), job.format, 1);
  if (status != HTTP_STATUS_CONTINUE) return device_unavailable;
  job.document_open = true;
  return 0;
}

// A connection that failed under us is a write without a device report; a
// connection that still stands carried the server's answer.
int failure_code() { return job.cups->error(job.http) != 0 ? device_unavailable : device_io_error; }

}  // namespace

bool cups_has_default_queue() {
  const CupsLibrary* cups = cups_library();
  if (cups == nullptr) return false;
  http_t* http = connect_to_server(*cups);
  if (http == nullptr) return false;
  cups_dest_t* dests = nullptr;
  const int count = cups->get_dests(http, &dests);
  const bool found = cups->get_dest(nullptr, nullptr, count, dests) != nullptr;
  cups->free_dests(count, dests);
  cups->close(http);
  return found;
}

int cups_printer_open(const std::string& target) {
  cups_printer_close();
  job.cups = cups_library();
  if (job.cups == nullptr) return device_unavailable;
  job.http = connect_to_server(*job.cups);
  if (job.http == nullptr || !find_accepting_queue(parse_target(target))) {
    cups_printer_close();
    return device_unavailable;
  }
  job.ready = true;
  return 0;
}

int cups_printer_write(unsigned char byte) {
  if (!job.ready) return device_unavailable;
  if (job.error != 0) return job.error;
  if (!job.document_open) {
    job.error = start_job();
    if (job.error != 0) return job.error;
  }
  const char character = static_cast<char>(byte);
  const http_status_t status = job.cups->write_request_data(job.http, &character, 1);
  if (job.stalled) {
    job.error = device_unavailable;
    return job.error;
  }
  if (status == HTTP_STATUS_CONTINUE) return 0;
  job.error = status == HTTP_STATUS_ERROR ? device_unavailable : failure_code();
  return job.error;
}

int cups_printer_close() {
  int code = job.error;
  if (job.document_open) {
    // Finishing sends what the library still holds and ends the document;
    // after a failed write the server keeps what it had received.
    const ipp_status_t status = job.cups->finish_document(job.http, job.queue.c_str());
    if (code == 0 && job.stalled) code = device_unavailable;
    if (code == 0 && status >= IPP_STATUS_REDIRECTION_OTHER_SITE) code = failure_code();
  } else if (job.job_id != 0) {
    // A job whose document never started holds nothing: do not leave it
    // waiting in the queue.
    job.cups->cancel_job(job.http, job.queue.c_str(), job.job_id, 0);
  }
  if (job.http != nullptr) job.cups->close(job.http);
  job = CupsJob{};
  return code;
}
