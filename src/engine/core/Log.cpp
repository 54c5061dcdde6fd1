/*
 * Stores each line, then passes it to the listeners in the order they were added.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
constexpr size_t kKeptLines = 10000;
}

void Log::Write(std::string_view line) {
    if (echo_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // At 10000 lines the oldest 5000 go together, so the costly shift of the rest is not paid on
    // every write.
    if (lines_.size() >= kKeptLines) {
        lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
    }
    lines_.emplace_back(line);
    // A listener must not add or remove listeners from inside its call: that changes the vector
    // being walked.
    for (auto& [id, listener] : listeners_) {
        listener(line);
    }
}

int Log::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Log::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [text](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

}  // namespace engine
