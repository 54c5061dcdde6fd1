#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Object;

// Original → copy, for the handles inside a copied template. Filled while a tree is copied, then
// sealed (sorted) once for the lookups of the remapping: one allocation a copy, where a hash map
// made one an entry.
class CloneMap {
  public:
    using Entry = std::pair<const Object*, Object*>;
    using const_iterator = std::vector<Entry>::const_iterator;

    void Reserve(size_t count) { entries_.reserve(count); }
    void Clear() {
        entries_.clear();
        sealed_ = true;
    }
    void Add(const Object* original, Object* copy) {
        entries_.emplace_back(original, copy);
        sealed_ = false;
    }
    void Seal() {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return std::less<const Object*>()(a.first, b.first);
        });
        sealed_ = true;
    }
    const_iterator find(const Object* original) const {
        if (!sealed_) {
            return std::find_if(entries_.begin(), entries_.end(),
                                [original](const Entry& e) { return e.first == original; });
        }
        auto it = std::lower_bound(entries_.begin(), entries_.end(), original,
                                   [](const Entry& e, const Object* key) {
                                       return std::less<const Object*>()(e.first, key);
                                   });
        return it != entries_.end() && it->first == original ? it : entries_.end();
    }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }

  private:
    std::vector<Entry> entries_;
    bool sealed_ = true;
};

}  // namespace engine
