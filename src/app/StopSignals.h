#pragma once

#include <csignal>

namespace app {

// Turns SIGINT and SIGTERM into a request to end the run, seen by the frame loop, so that a run
// stopped from outside ends as a closed window does: the trace flushed, the store closed. SIGPIPE
// is ignored meanwhile: a reader of `--trace -` that goes away (`| head`) makes those writes fail
// and ends nothing. One at a time; the signals' earlier handling comes back when it goes.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received, or 0.
    int received() const;

  private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
    struct sigaction previousBrokenPipe_ {};
};

// "SIGINT", "SIGTERM", or the number.
const char* StopSignalName(int signal);

}  // namespace app
