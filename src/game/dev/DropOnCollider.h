#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// A UI element of the development scenes that can be dragged over the field and dropped on a
// collider: it follows the pointer, reports what it was dropped on (trace "dropped", log line)
// and springs back to where it started.
class DropOnCollider : public engine::Component, public engine::DragHandler {
  public:
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

  private:
    engine::Vec3 home_;
    engine::Vec2 grabOffset_;
};

// Counts the presses of a button bound to Press, for the development scenes.
class PressCounter : public engine::Component {
  public:
    int presses = 0;
    void Press();
};

void RegisterDevTypes(engine::TypeRegistry& types);

}  // namespace game
