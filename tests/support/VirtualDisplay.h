#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace testing_support {

// An X server of its own for tests that open a real window: Xvfb on a display number it picks
// itself (-displayfd), killed and reaped with the object.
//
//     if (!VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
//     VirtualDisplay display;
//     ASSERT_TRUE(display.ok()) << display.error();
//     RunHedgerow({"--window", "1280x720", ...}, display.WindowEnvironment());
class VirtualDisplay {
  public:
    static constexpr const char* kXvfb = "/usr/bin/Xvfb";

    // Whether Xvfb can be run on this machine.
    static bool Installed();

    // Starts Xvfb with one screen of the given size and depth, and waits until it tells its
    // display number.
    explicit VirtualDisplay(const std::string& screen = "1280x720x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // True once the server is up and has told its display.
    bool ok() const { return !name_.empty(); }
    // Why it is not up, when it is not.
    const std::string& error() const { return error_; }
    // The display name for DISPLAY: ":N".
    const std::string& name() const { return name_; }

    // What the game needs to open its window on this display with SDL's X11 driver. The X11 and
    // GL libraries keep a few allocations to the end of the process, so leak checks are left to
    // the headless runs.
    std::map<std::string, std::string> WindowEnvironment() const;

  private:
    void Stop();

    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};

}  // namespace testing_support
