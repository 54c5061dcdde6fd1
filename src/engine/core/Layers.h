#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named layers, 32 at most; "Default" is layer 0. A name gets the next free index the first time
// content or code uses it.
class Layers {
  public:
    Layers() { names_.emplace_back("Default"); }
    // The index of a layer, added when new; -1 when all 32 are taken.
    int IndexOf(std::string_view name);
    // -1 when the name was never used.
    int Find(std::string_view name) const;
    const std::string& NameOf(int index) const;
    uint32_t Mask(std::initializer_list<std::string_view> names);

  private:
    std::vector<std::string> names_;
};

struct LayerMask {
    uint32_t value = 0xffffffffu;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

}  // namespace engine
