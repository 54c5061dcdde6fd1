#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// A list kept in blocks of a fixed number of elements: growing it adds a block and moves nothing,
// so that a list of thousands never copies itself (and touches a fresh block twice its size) in
// one go. Blocks are kept when the list shrinks; it only allocates past its largest size.
template <class T, size_t kBlock = 1024>
class BlockList {
    static_assert((kBlock & (kBlock - 1)) == 0, "blocks are a power of two long");

  public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return blocks_.size() * kBlock; }

    T& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    const T& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    T& back() { return (*this)[size_ - 1]; }

    void push_back(const T& value) {
        if (size_ == capacity()) {
            AddBlock();
        }
        (*this)[size_++] = value;
    }
    void pop_back() { (*this)[--size_] = T{}; }
    void clear() {
        while (size_ != 0) {
            pop_back();
        }
    }
    // Blocks for that many elements, added one by one as the need grows.
    void reserve(size_t elements) {
        while (capacity() < elements) {
            AddBlock();
        }
    }

  private:
    void AddBlock() { blocks_.push_back(std::make_unique<T[]>(kBlock)); }

    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};

}  // namespace engine
