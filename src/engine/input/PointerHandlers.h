#pragma once

#include "engine/input/PointerEvent.h"

// Interfaces a component implements, next to Component, to take UI pointer notifications:
//   class Card : public engine::Component, public engine::DragHandler { ... };
// The UI element hit by the pointer is asked first, then its ancestors: each notification goes
// to the nearest object whose enabled components implement the interface, to each of them.

namespace engine {

class PointerDownHandler {
  public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

  protected:
    ~PointerDownHandler() = default;
};

// Delivered to the element that took the press, wherever the pointer is released.
class PointerUpHandler {
  public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

  protected:
    ~PointerUpHandler() = default;
};

// Pressed and released on the same element, without a drag taken by another element between.
class PointerClickHandler {
  public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

  protected:
    ~PointerClickHandler() = default;
};

// A drag begins once the pointer has moved a few canvas units from where it was pressed. All three
// go to the element the press started on; the end comes even when the pointer is released
// elsewhere.
class DragHandler {
  public:
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;

  protected:
    ~DragHandler() = default;
};

}  // namespace engine
