#include "support/VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

namespace testing_support {

namespace {

// Xvfb writes its display number within a few seconds on any machine; a server that says
// nothing for this long is stuck, and the test fails instead of hanging.
constexpr int kDisplayNumberWaitMs = 30000;

}  // namespace

bool VirtualDisplay::Installed() {
    return access(kXvfb, X_OK) == 0;
}

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    int displayPipe[2];
    if (pipe(displayPipe) != 0) {
        error_ = "no pipe for the display number";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(displayPipe[0]);
        const std::string fd = std::to_string(displayPipe[1]);
        execl(kXvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(displayPipe[1]);
    if (pid_ < 0) {
        close(displayPipe[0]);
        error_ = "fork failed";
        return;
    }
    // The number comes as decimal digits and a newline; the pipe closes early when Xvfb quits.
    std::string number;
    bool ended = false;
    while (!ended) {
        pollfd wait{displayPipe[0], POLLIN, 0};
        if (poll(&wait, 1, kDisplayNumberWaitMs) <= 0) {
            error_ = "Xvfb told no display number";
            number.clear();
            break;
        }
        char c = 0;
        if (read(displayPipe[0], &c, 1) != 1 || c == '\n') {
            ended = true;
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            number += c;
        }
    }
    close(displayPipe[0]);
    if (number.empty()) {
        if (error_.empty()) {
            error_ = "Xvfb did not start";
        }
        Stop();
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    Stop();
}

void VirtualDisplay::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

std::map<std::string, std::string> VirtualDisplay::WindowEnvironment() const {
    return {{"DISPLAY", name_}, {"SDL_VIDEODRIVER", "x11"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
}

}  // namespace testing_support
