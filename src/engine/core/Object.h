#pragma once

#include <memory>

namespace engine {

// Common base of scene objects and components: what a weak handle points at.
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
};

// A weak handle to a scene object or a component. It reads as empty once the object it points at
// has been destroyed (at the end of the frame of its Destroy). Copying a template remaps handles
// that point inside the template to the copies.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}             // NOLINT: an empty handle
    Ref(T* target) { Reset(target); }  // NOLINT: handles are made from what they point at
    template <class U>
    Ref(const Ref<U>& other) {  // NOLINT: a handle to a derived type converts to its base
        Reset(other.get());
    }

    T* get() const { return target_ != nullptr && !life_.expired() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Raw identity, for remapping copies; may point at a destroyed object.
    const T* identity() const { return target_; }

    void Reset(T* target = nullptr) {
        target_ = target;
        life_ = target != nullptr ? std::weak_ptr<const Object>(target->weak_from_this())
                                  : std::weak_ptr<const Object>();
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const Object> life_;
};

}  // namespace engine
