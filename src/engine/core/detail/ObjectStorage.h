#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/ObjectAllocator.h"

namespace engine {

// Where a world's objects and components live: blocks of a few sizes kept for reuse, so that the
// objects made and destroyed every few frames (projectiles, impacts, effects) take their memory
// from the blocks of those destroyed before instead of from the heap.
//
// Only memory is reused. A block comes back once the object in it was destroyed and the last
// handle to it let go (a handle keeps the block of what it pointed at), so an object made in a
// reused block is made from scratch and nothing that pointed at the old one can reach it.
//
// Each block handed out holds a share of the storage, so the storage outlives the world as long
// as anything made in it is still held.
class ObjectStorage : public std::enable_shared_from_this<ObjectStorage> {
  public:
    ObjectStorage() = default;
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;
    ~ObjectStorage();

    void* Allocate(size_t bytes);
    void Release(void* block, size_t bytes);

    // Blocks handed out and not yet back.
    size_t blocksInUse() const { return inUse_; }

  private:
    static constexpr size_t kGrain = 16;
    static constexpr size_t kLargest = 2048;  // larger ones go to the heap
    static constexpr size_t kClasses = kLargest / kGrain;
    static size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

    std::array<std::vector<void*>, kClasses> free_;
    struct Chunk {
        std::unique_ptr<std::byte[]> bytes;
        size_t size = 0;
    };
    std::vector<Chunk> chunks_;
    size_t inUse_ = 0;
};

}  // namespace engine
