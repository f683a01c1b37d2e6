// Printing through the spooler: one raw job per program run. The job is
// created at the first byte and each byte is handed to libcups as it comes
// (libcups packs them into its own send buffer); the document is finished at
// close, also after a failed write, so whatever reached the server prints.
#include "console/real/printer_cups.h"

#include <cups/cups.h>

#include <cerrno>
#include <string>

#include "console/program_end.h"

namespace {

// The one job of this program run. The spooler calls carry no handle of
// ours, so the state of the job lives here, reset by every open and close.
struct CupsJob {
  bool ready = false;          // open found a queue that takes jobs
  std::string queue;           // the queue's own name, without instance
  int job_id = 0;              // 0 until the first byte created the job
  bool document_open = false;  // bytes may be streamed
  int error = 0;               // the code of the first failure, then sticky
};

CupsJob job;

// "name" or "name/instance"; both parts may be empty (empty name: default).
struct QueueName {
  std::string name;
  std::string instance;
};

QueueName split_queue_name(const std::string& queue) {
  const auto slash = queue.find('/');
  if (slash == std::string::npos) return {queue, {}};
  return {queue.substr(0, slash), queue.substr(slash + 1)};
}

const char* null_if_empty(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// The queue's name when it exists and takes jobs now, otherwise empty.
std::string find_accepting_queue(const std::string& queue) {
  const QueueName wanted = split_queue_name(queue);
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  const cups_dest_t* dest = cupsGetDest(null_if_empty(wanted.name), null_if_empty(wanted.instance), count, dests);
  std::string found;
  if (dest != nullptr && dest->name != nullptr) {
    // printer-state 5 is "stopped"; a queue that rejects jobs says false.
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool stopped = state != nullptr && std::string(state) == "5";
    const bool rejecting = accepting != nullptr && std::string(accepting) == "false";
    if (!stopped && !rejecting) found = dest->name;
  }
  cupsFreeDests(count, dests);
  return found;
}

const char* job_title() {
  return program_invocation_short_name != nullptr && *program_invocation_short_name != '\0'
             ? program_invocation_short_name
             : "report";
}

// Creates the job and opens its one document: 0, or the code to stop with.
int start_job() {
  job.job_id = cupsCreateJob(CUPS_HTTP_DEFAULT, job.queue.c_str(), job_title(), 0, nullptr);
  if (job.job_id == 0) return device_unavailable;
  const http_status_t status =
      cupsStartDocument(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.job_id, job_title(), CUPS_FORMAT_RAW, 1);
  if (status != HTTP_STATUS_CONTINUE) return device_unavailable;
  job.document_open = true;
  return 0;
}

}  // namespace

bool cups_has_default_queue() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  const bool found = cupsGetDest(nullptr, nullptr, count, dests) != nullptr;
  cupsFreeDests(count, dests);
  return found;
}

int cups_printer_open(const std::string& queue) {
  cups_printer_close();
  job.queue = find_accepting_queue(queue);
  if (job.queue.empty()) return device_unavailable;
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
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, &character, 1) != HTTP_STATUS_CONTINUE) {
    job.error = device_io_error;
    return job.error;
  }
  return 0;
}

void cups_printer_close() {
  if (job.document_open) {
    // Finishing sends what libcups still holds and ends the document; after a
    // failed write the server keeps what it had received.
    cupsFinishDocument(CUPS_HTTP_DEFAULT, job.queue.c_str());
  } else if (job.job_id != 0) {
    // A job whose document never started holds nothing: do not leave it
    // waiting in the queue.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, job.queue.c_str(), job.job_id, 0);
  }
  job = CupsJob{};
}
