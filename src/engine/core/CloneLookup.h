#pragma once

namespace engine {

class CloneMap;
class Object;

// The copy made of original while a tree was copied, or nullptr for an object outside the tree
// (handles to it are kept as they are).
Object* FindCopy(const CloneMap& map, const Object* original);

}  // namespace engine
