#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad content: the message names the file and the JSON position ("file:line:col: what").
// Thrown only inside the loaders and caught where loading began.
class ContentError : public std::runtime_error {
  public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
