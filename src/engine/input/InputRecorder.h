#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Pointer.h"

namespace engine {

// What a replay of a recorded run needs besides its input: how long it ran, its seed, its
// frame step and its screen (see docs/input.md, "run").
struct RecordedRun {
    int64_t frames = 0;
    std::optional<uint64_t> seed;
    double step = 0.0;
    int width = 0;
    int height = 0;
};

// Keeps the pointer input an InputSystem handles, frame by frame, and writes it as an input
// script that plays the same input in the same frames: a run recorded in a window replays
// headless to the same trace.
class InputRecorder {
  public:
    // One input as the system handled it in a frame, its position in screen pixels.
    void Note(int64_t frame, const PointerInput& input);
    size_t size() const { return inputs_.size(); }

    // The script as JSON text. Pointers are numbered in the order they first appear.
    std::string Script(const RecordedRun& run) const;
    // Writes the script; returns false when the file cannot be written.
    bool Write(const std::string& path, const RecordedRun& run) const;

  private:
    struct Noted {
        int64_t frame = 0;
        PointerInput input;
    };
    std::vector<Noted> inputs_;
};

}  // namespace engine
