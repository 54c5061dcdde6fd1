#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/Pointer.h"

namespace engine {

// The pointer input an SDL event carries: the left mouse button and mouse motion (in window
// points), finger down, motion and up (in fractions of the window), and the mouse leaving the
// window. Nothing for other events, and nothing for the mouse events SDL makes up from touches
// or the touches it makes up from the mouse, so that one touch is never seen twice.
std::optional<PointerInput> PointerInputFromSdl(const SDL_Event& event);

}  // namespace engine
