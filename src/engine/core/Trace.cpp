#include "engine/core/Trace.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

// JSON text must be UTF-8, and a path or a library's message need not be: every string of the
// event, keys included, is made valid before it is written or handed on.
void MakeStringsValid(nlohmann::json& value) {
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (!IsValidUtf8(text)) {
            text = MakeValidUtf8(text);
        }
    } else if (value.is_array()) {
        for (nlohmann::json& element : value) {
            MakeStringsValid(element);
        }
    } else if (value.is_object()) {
        bool keysValid = true;
        for (auto& [key, member] : value.items()) {
            MakeStringsValid(member);
            keysValid = keysValid && IsValidUtf8(key);
        }
        if (!keysValid) {
            nlohmann::json valid = nlohmann::json::object();
            for (auto& [key, member] : value.items()) {
                valid[MakeValidUtf8(key)] = std::move(member);
            }
            value = std::move(valid);
        }
    }
}

// One line of the event; never throws, whatever its strings hold.
std::string EventLine(const nlohmann::json& event) {
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    return line;
}

}  // namespace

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
    auto [t, frame] = clock_ ? clock_() : std::pair<double, int64_t>(0.0, 0);
    // Millisecond precision keeps traces readable and identical across builds.
    event["t"] =
        static_cast<double>(static_cast<int64_t>(t * 1000.0 + (t >= 0 ? 0.5 : -0.5))) / 1000.0;
    event["frame"] = frame;
    event["ev"] = std::string(ev);
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) {
            event[key] = std::move(value);
        }
    }
    MakeStringsValid(event);
    if (file_.is_open() || toStandardOutput_) {
        const std::string line = EventLine(event);
        if (file_.is_open()) {
            file_ << line;
        }
        if (toStandardOutput_) {
            // One write a line: nothing else the run prints can land inside it.
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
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
