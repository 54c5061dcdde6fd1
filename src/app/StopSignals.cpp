#include "app/StopSignals.h"

namespace app {

namespace {

// A signal handler can only reach a flag of this kind: the one piece of state outside any object.
volatile std::sig_atomic_t receivedStopSignal = 0;

extern "C" void NoteStopSignal(int signal) {
    receivedStopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    receivedStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousBrokenPipe_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
    sigaction(SIGPIPE, &previousBrokenPipe_, nullptr);
}

int StopSignals::received() const {
    return receivedStopSignal;
}

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

}  // namespace app
