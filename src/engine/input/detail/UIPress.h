#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class GameObject;
class World;

// One pointer's press on the UI, from down to up: which elements took the press, the click and
// the drag. Each notification goes to the nearest handler of its kind from the element that was
// hit when the press began.
class UIPress {
  public:
    // The pointer went down over hit (a UI element, or nothing). `at` carries the pointer's
    // position; the press fields are filled in here.
    void Begin(GameObject* hit, const PointerEvent& at);
    // The pointer moved while held: begins the drag once it is dragThreshold canvas units from
    // where it was pressed, then reports each move to the dragged element.
    void Move(World& world, const PointerEvent& at, float dragThreshold);
    // The pointer went up over hit (a UI element, or nothing).
    void End(World& world, const Ref<GameObject>& hit, const PointerEvent& at);

    bool pressed() const { return pressed_; }
    bool dragging() const { return dragging_; }

  private:
    PointerEvent EventFor(const PointerEvent& at) const;
    void EndDrag(World& world, const PointerEvent& at);

    bool pressed_ = false;
    bool dragging_ = false;
    bool clickable_ = false;
    Ref<GameObject> upTarget_;
    Ref<GameObject> clickTarget_;
    Ref<GameObject> dragTarget_;
    Vec2 pressScreen_;
    Vec2 pressCanvas_;
    Vec2 lastDragScreen_;
};

}  // namespace engine
