/*
 * Turns one SDL event at a time into the engine's pointer input and keeps no state between calls.
 * The switch sorts the event by kind and filters it, then one of two small builders fills in
 * pointer id, kind and position. Coordinates go out unscaled with a unit tag, so the receiver has
 * to convert them by that tag.
 */
#include "engine/input/detail/SdlPointerInput.h"

namespace engine {

namespace {

PointerInput SdlMouseInput(PointerInput::Type type, int x, int y) {
    return PointerInput{type, kMousePointer, PointerKind::Mouse,
                        Vec2{static_cast<float>(x), static_cast<float>(y)},
                        PointerInput::Units::WindowPoints};
}

// SDL reports finger positions as fractions of the window, so a touch in its middle arrives as
// {0.5, 0.5}. The finger's own id becomes the pointer id, which keeps simultaneous touches apart.
PointerInput SdlFingerInput(PointerInput::Type type, const SDL_TouchFingerEvent& finger) {
    return PointerInput{type, static_cast<PointerId>(finger.fingerId), PointerKind::Touch,
                        Vec2{finger.x, finger.y}, PointerInput::Units::WindowFractions};
}

}  // namespace

std::optional<PointerInput> PointerInputFromSdl(const SDL_Event& event) {
    using Type = PointerInput::Type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Down and up pass the same test, so a right button yields neither half of a press.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            return SdlMouseInput(event.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up,
                                 event.button.x, event.button.y);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            // Motion is passed on whether or not a button is held.
            return SdlMouseInput(Type::Move, event.motion.x, event.motion.y);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return std::nullopt;
            }
            return SdlFingerInput(event.type == SDL_FINGERDOWN ? Type::Down
                                  : event.type == SDL_FINGERUP ? Type::Up
                                                               : Type::Move,
                                  event.tfinger);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // A leave event has no coordinates, so the point stays at its default and says
                // nothing about where the mouse was.
                return PointerInput{Type::Leave,
                                    kMousePointer,
                                    PointerKind::Mouse,
                                    {},
                                    PointerInput::Units::Pixels};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
