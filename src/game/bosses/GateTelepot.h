#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// One of the pair of gates the teleporting boss opens in its row. A monster of the gate's row
// whose body (the collider on its root) walks into the entry gate is moved to its exit gate at
// once; a weapon or shield it carries over the gate moves nothing. The gate's row is that of
// the BulletAutoDestroy on the same object, which also decides how long the gate lasts.
class GateTelepot : public engine::Component {
  public:
    enum class GateType : int32_t { In = 0, Out = 1 };

    GateType type = GateType::In;
    engine::Ref<engine::GameObject> gateOut;  // on an entry gate, its exit gate

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
