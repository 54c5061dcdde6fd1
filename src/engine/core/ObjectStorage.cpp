#include "engine/core/detail/ObjectStorage.h"

#include <algorithm>
#include <cassert>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HEDGEROW_STORAGE_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEDGEROW_STORAGE_POISONS 1
#endif
#endif

#ifdef HEDGEROW_STORAGE_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// Blocks are made a chunk at a time, about this many bytes.
constexpr size_t kStorageChunkBytes = 16 * 1024;
constexpr size_t kStorageLeastBlocksPerChunk = 8;

// A block waiting for reuse may not be touched: the address sanitizer reports any use of one, as
// it would for memory given back to the heap.
void StorageResting(void* block, size_t bytes) {
#ifdef HEDGEROW_STORAGE_POISONS
    ASAN_POISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

void StorageWaking(void* block, size_t bytes) {
#ifdef HEDGEROW_STORAGE_POISONS
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace

ObjectStorage::~ObjectStorage() {
    assert(inUse_ == 0 && "a block outlived its storage");
    // The chunks go back to the heap whole, as ordinary memory.
    for (const Chunk& chunk : chunks_) {
        StorageWaking(chunk.bytes.get(), chunk.size);
    }
}

void* ObjectStorage::Allocate(size_t bytes) {
    if (bytes == 0 || bytes > kLargest) {
        return ::operator new(std::max<size_t>(bytes, 1));
    }
    const size_t cls = ClassOf(bytes);
    const size_t size = (cls + 1) * kGrain;
    std::vector<void*>& blocks = free_[cls];
    if (blocks.empty()) {
        const size_t count = std::max(kStorageLeastBlocksPerChunk, kStorageChunkBytes / size);
        Chunk chunk{std::unique_ptr<std::byte[]>(new std::byte[size * count]), size * count};
        // Room for every block of the class, so that giving one back never allocates.
        blocks.reserve(blocks.capacity() + count);
        // Handed out from the start of the chunk.
        for (size_t i = count; i-- > 0;) {
            void* block = chunk.bytes.get() + i * size;
            StorageResting(block, size);
            blocks.push_back(block);
        }
        chunks_.push_back(std::move(chunk));
    }
    void* block = blocks.back();
    blocks.pop_back();
    StorageWaking(block, size);
    ++inUse_;
    return block;
}

void ObjectStorage::Release(void* block, size_t bytes) {
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const size_t cls = ClassOf(bytes);
    StorageResting(block, (cls + 1) * kGrain);
    free_[cls].push_back(block);
    --inUse_;
}

void* StorageAllocate(ObjectStorage& storage, size_t bytes) {
    return storage.Allocate(bytes);
}

void StorageRelease(ObjectStorage& storage, void* block, size_t bytes) {
    storage.Release(block, bytes);
}

std::shared_ptr<ObjectStorage> StorageShare(ObjectStorage& storage) {
    return storage.shared_from_this();
}

}  // namespace engine
