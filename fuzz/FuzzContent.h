#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Assets.h"

namespace fuzzing {

// A private copy of the shipped content with every type and loader of the game registered, so a
// fuzzed file can refer to real templates, pictures and tables. Made once per fuzzing process.
class FuzzContent {
  public:
    static FuzzContent& Get();
    ~FuzzContent();
    FuzzContent(const FuzzContent&) = delete;
    FuzzContent& operator=(const FuzzContent&) = delete;

    engine::TypeRegistry& types() { return types_; }
    engine::Assets& assets() { return *assets_; }
    // Writes bytes to a fresh content path "<folder>/fuzz-<n><extension>" and returns the path.
    std::string WriteInput(const std::string& folder, const std::string& extension,
                           const void* data, std::size_t size);
    // Removes the file again, and now and then empties the cache so a long run stays small.
    void DoneWith(const std::string& path);

  private:
    FuzzContent();
    engine::TypeRegistry types_;
    engine::Log log_;
    std::string root_;
    std::unique_ptr<engine::Assets> assets_;
    long long written_ = 0;
};

}  // namespace fuzzing
