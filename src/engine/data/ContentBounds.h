#pragma once

namespace engine {

// The farthest an authored position may lie from its parent, and the largest an authored UI
// size may be, along either axis, in world or canvas units. The UI is laid out for 1280 x 720
// canvas units and a battlefield spans a few dozen world units, so this leaves room for anything
// placed off screen on purpose, while a value past it (2147483648, say) is a slip that makes an
// element cover the screen or vanish, and loses the precision of every position under it.
inline constexpr float kMaxContentExtent = 100000.0f;

}  // namespace engine
