#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The event trace of a run: JSON lines, one event each, with the scene's game time "t", the
// frame number "frame" and the event name "ev". Disabled unless a file or a listener is set, so
// callers check enabled() before building an event. Callers that pass fields build them as
// nlohmann::json and include <nlohmann/json.hpp> themselves; this header stays light.
class Trace {
  public:
    // The path that names standard output instead of a file (a browser's page shows it in its
    // console).
    static constexpr const char* kStandardOutput = "-";

    using Clock = std::function<std::pair<double, int64_t>()>;  // (scene time, frame)
    using Listener = std::function<void(const nlohmann::json& event)>;

    // Writes to the file at path, or to standard output when path is kStandardOutput.
    bool Open(const std::string& path);
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    void SetListener(Listener listener) { listener_ = std::move(listener); }
    bool enabled() const {
        return file_.is_open() || toStandardOutput_ || static_cast<bool>(listener_);
    }

    void Emit(std::string_view ev);
    void Emit(std::string_view ev, nlohmann::json fields);
    void Flush();

  private:
    std::ofstream file_;
    bool toStandardOutput_ = false;
    Clock clock_;
    Listener listener_;
};

}  // namespace engine
