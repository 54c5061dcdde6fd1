/*
 * Turns each event into one JSON object and hands it to those of the file, standard output and
 * listener that are set; Emit returns early when none is.
 */
#include "engine/core/Trace.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace engine {

bool Trace::Open(const std::string& path) {
    if (path == kStandardOutput) {
        toStandardOutput_ = true;
        return true;
    }
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

void Trace::Emit(std::string_view ev) {
    Emit(ev, nlohmann::json::object());
}

void Trace::Emit(std::string_view ev, nlohmann::json fields) {
    if (!enabled()) {
        return;
    }
    nlohmann::json event = nlohmann::json::object();
    // Both are 0 without a clock. The time is rounded below: 1.2346 becomes 1235.1, is cut to 1235
    // and gives 1.235.
    auto [t, frame] = clock_ ? clock_() : std::pair<double, int64_t>(0.0, 0);
    // Millisecond precision keeps traces readable and identical across builds.
    event["t"] =
        static_cast<double>(static_cast<int64_t>(t * 1000.0 + (t >= 0 ? 0.5 : -0.5))) / 1000.0;
    event["frame"] = frame;
    event["ev"] = std::string(ev);
    // Added after the standard keys, so a field named "t", "frame" or "ev" replaces that value;
    // fields that are not an object are dropped.
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) {
            event[key] = std::move(value);
        }
    }
    if (file_.is_open()) {
        file_ << event.dump() << '\n';
    }
    if (toStandardOutput_) {
        // One write a line: nothing else the run prints can land inside it.
        std::string line = event.dump();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    if (listener_) {
        listener_(event);
    }
}

void Trace::Flush() {
    if (file_.is_open()) {
        file_.flush();
    }
    if (toStandardOutput_) {
        std::fflush(stdout);
    }
}

}  // namespace engine
