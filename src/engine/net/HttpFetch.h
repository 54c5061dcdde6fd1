#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// How far a fetch may go.
struct HttpLimits {
    double timeoutSeconds = 10.0;      // the whole transfer, connection included
    size_t maxBodyBytes = 256 * 1024;  // a longer body ends the fetch with an error
};

// What a finished fetch gave.
struct HttpResult {
    bool ok = false;    // a whole body arrived, with no error status
    long status = 0;    // the HTTP status; 0 for file:// or when no answer came
    std::string body;   // empty unless ok
    std::string error;  // why it failed; empty when ok
};

// One GET of http://, https:// (on libcurl's multi interface) or file://. It never blocks: the
// owner calls Poll once a frame until it reports the fetch finished. TLS peers and host names
// are verified; redirects are followed to http(s) only. An HTTP status of 400 or more, a failed
// connection, the timeout and an over-long body are errors. A file:// address must name a regular
// file (a FIFO, a device or a folder is an error, never waited on); natively it is read off the
// caller's thread and its result handed over at the second Poll, the same frame every run.
class HttpFetch {
  public:
    explicit HttpFetch(const std::string& url, HttpLimits limits = {});
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // Moves the transfer on without waiting; true once it has finished.
    bool Poll();
    bool finished() const { return finished_; }
    // The outcome, once finished.
    const HttpResult& result() const { return result_; }

  private:
    struct Transfer;
    void Finish(int curlCode);

    std::unique_ptr<Transfer> transfer_;
    HttpResult result_;
    bool finished_ = false;
};

}  // namespace engine
