#pragma once

#include <unordered_map>

namespace engine {

class Object;

// Original → copy, for the handles inside a copied template.
using CloneMap = std::unordered_map<const Object*, Object*>;

}  // namespace engine
