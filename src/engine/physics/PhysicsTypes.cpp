#include "engine/physics/PhysicsTypes.h"

#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace engine {

namespace {

// Collider2D is abstract, so the registry cannot hold it as a type of its own: each concrete
// collider lists the shared fields first.
template <class T>
TypeBuilder<T> RegisterColliderType(TypeRegistry& types, std::string name) {
    auto builder = types.Component<T>(std::move(name));
    builder.Field("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger))
        .Field("offset", static_cast<Vec2 T::*>(&Collider2D::offset));
    return builder;
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& types) {
    RegisterColliderType<BoxCollider2D>(types, "BoxCollider2D").Field("size", &BoxCollider2D::size);
    RegisterColliderType<CircleCollider2D>(types, "CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
