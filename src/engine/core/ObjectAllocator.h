#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

// Where a world's objects and components live (engine/core/detail/ObjectStorage.h): blocks of
// a few sizes kept for reuse.
class ObjectStorage;

void* StorageAllocate(ObjectStorage& storage, size_t bytes);
void StorageRelease(ObjectStorage& storage, void* block, size_t bytes);
// A share of the storage, which each block handed out holds.
std::shared_ptr<ObjectStorage> StorageShare(ObjectStorage& storage);

// The allocator of std::allocate_shared for a world's objects.
template <class T>
class ObjectAllocator {
  public:
    using value_type = T;

    explicit ObjectAllocator(std::shared_ptr<ObjectStorage> storage)
        : storage_(std::move(storage)) {}
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>& other)  // NOLINT: rebinding, as allocators do
        : storage_(other.storage()) {}

    T* allocate(size_t n) { return static_cast<T*>(StorageAllocate(*storage_, n * sizeof(T))); }
    void deallocate(T* p, size_t n) { StorageRelease(*storage_, p, n * sizeof(T)); }
    const std::shared_ptr<ObjectStorage>& storage() const { return storage_; }

    template <class U>
    friend bool operator==(const ObjectAllocator& a, const ObjectAllocator<U>& b) {
        return a.storage_ == b.storage();
    }

  private:
    std::shared_ptr<ObjectStorage> storage_;
};

// A new T in the storage, or on the heap without one.
template <class T, class... Args>
std::shared_ptr<T> MakeInStorage(ObjectStorage* storage, Args&&... args) {
    if (storage == nullptr || alignof(T) > alignof(std::max_align_t)) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
    return std::allocate_shared<T>(ObjectAllocator<T>(StorageShare(*storage)),
                                   std::forward<Args>(args)...);
}

}  // namespace engine
