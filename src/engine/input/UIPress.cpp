/*
 * Follows one pointer from press to release and calls the UI handlers for down, drag, up and
 * click. Begin picks the receivers for the whole press, Move turns enough movement into a drag,
 * and End sends the up, the click and the end of the drag, in that order. Handlers may destroy
 * objects or start another press, so targets are kept as handles, looked up again before use, and
 * state is changed before a handler is called.
 */
#include "engine/input/detail/UIPress.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/detail/InputTrace.h"
#include "engine/input/detail/UIEventRouting.h"

namespace engine {

// The position stays that of the current input; only the press fields are replaced. The dragging
// flag is read at the time of the call, so OnBeginDrag already sees it set.
PointerEvent UIPress::EventFor(const PointerEvent& at) const {
    PointerEvent event = at;
    event.pressPosition = pressScreen_;
    event.dragging = dragging_;
    return event;
}

void UIPress::Begin(GameObject* hit, const PointerEvent& at) {
    *this = UIPress();
    pressed_ = true;
    pressScreen_ = at.position;
    pressCanvas_ = at.canvasPosition;
    lastDragScreen_ = at.position;
    // Over nothing the press still counts as held, but with empty targets Move returns early and
    // End notifies nobody.
    if (hit == nullptr) {
        return;
    }
    // Each kind is searched for separately, so the targets can be different ancestors: a button
    // inside a draggable panel takes the click while the panel takes the drag.
    upTarget_ = FindPointerHandler<PointerUpHandler>(hit);
    clickTarget_ = FindPointerHandler<PointerClickHandler>(hit);
    dragTarget_ = FindPointerHandler<DragHandler>(hit);
    clickable_ = static_cast<bool>(clickTarget_);
    if (GameObject* down = FindPointerHandler<PointerDownHandler>(hit)) {
        const PointerEvent event = EventFor(at);
        NotifyPointerHandlers<PointerDownHandler>(
            *down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
    }
}

void UIPress::Move(World& world, const PointerEvent& at, float dragThreshold) {
    if (!pressed_ || !dragTarget_) {
        return;
    }
    if (!dragging_) {
        // Measured from the press point, not the last move. With a threshold of 10, an offset of
        // (6, 7) is about 9.2 and stays a press; (6, 8) is exactly 10 and begins the drag.
        if ((at.canvasPosition - pressCanvas_).Length() < dragThreshold) {
            return;
        }
        dragging_ = true;
        // A drag taken by another element than the one that would be clicked cancels the click,
        // and the press ends at once for an element that only watches presses.
        if (dragTarget_ != clickTarget_.get()) {
            clickable_ = false;
        }
        if (GameObject* up = upTarget_.get(); up != nullptr && up != dragTarget_.get()) {
            // Cleared before the call so that End does not send a second up. An object that takes
            // both up and drag keeps its up until the release.
            upTarget_.Reset();
            const PointerEvent event = EventFor(at);
            NotifyPointerHandlers<PointerUpHandler>(
                *up, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
        }
        // The up handler just called may have destroyed or disabled the drag target, so it is
        // checked afresh.
        if (GameObject* drag = dragTarget_.get();
            drag != nullptr && HasPointerHandler<DragHandler>(*drag)) {
            TraceInputObject(world, "drag_begin", *drag);
            const PointerEvent event = EventFor(at);
            NotifyPointerHandlers<DragHandler>(*drag,
                                               [&](DragHandler& h) { h.OnBeginDrag(event); });
        }
    }
    // Also runs in the move that began the drag. The last position is then still the press point,
    // so the first delta includes the way to the threshold: pressed at x 100 and begun at x 112
    // gives 12.
    if (GameObject* drag = dragTarget_.get(); drag != nullptr && at.position != lastDragScreen_) {
        PointerEvent event = EventFor(at);
        event.delta = at.position - lastDragScreen_;
        lastDragScreen_ = at.position;
        NotifyPointerHandlers<DragHandler>(*drag, [&](DragHandler& h) { h.OnDrag(event); });
    }
}

void UIPress::EndDrag(World& world, const PointerEvent& at) {
    if (!dragging_) {
        return;
    }
    if (GameObject* drag = dragTarget_.get();
        drag != nullptr && HasPointerHandler<DragHandler>(*drag)) {
        TraceInputObject(world, "drag_end", *drag);
        PointerEvent event = EventFor(at);
        event.delta = at.position - lastDragScreen_;
        NotifyPointerHandlers<DragHandler>(*drag, [&](DragHandler& h) { h.OnEndDrag(event); });
    }
}

void UIPress::End(World& world, const Ref<GameObject>& hit, const PointerEvent& at) {
    if (!pressed_) {
        return;
    }
    // Handlers may press again from inside a notification; this press is over for them.
    UIPress press = std::exchange(*this, UIPress());
    const PointerEvent event = press.EventFor(at);
    if (GameObject* up = press.upTarget_.get()) {
        NotifyPointerHandlers<PointerUpHandler>(*up,
                                                [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    }
    if (GameObject* click = press.clickTarget_.get(); click != nullptr && press.clickable_) {
        // Searching up from the release point lets a release over a button's child still click the
        // button.
        if (GameObject* over = hit.get();
            over != nullptr && FindPointerHandler<PointerClickHandler>(over) == click) {
            NotifyPointerHandlers<PointerClickHandler>(
                *click, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
        }
    }
    // Works on the local copy, so the drag is ended even when a handler above has begun a new
    // press.
    press.EndDrag(world, at);
}

}  // namespace engine
