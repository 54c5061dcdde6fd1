#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain diagnostic lines, without levels. Lines go to stderr (unless quiet) and to every listener.
class Log {
  public:
    using Listener = std::function<void(std::string_view line)>;

    void Write(std::string_view line);
    void SetEcho(bool toStderr) { echo_ = toStderr; }
    // Returns an id to remove the listener again.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // The lines written so far, kept for tests and the end-of-run summary (bounded).
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    bool echo_ = true;
    int nextId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
    std::vector<std::string> lines_;
};

}  // namespace engine
