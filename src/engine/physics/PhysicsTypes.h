#pragma once

namespace engine {

class TypeRegistry;

// BoxCollider2D and CircleCollider2D, each with the fields of Collider2D first.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
