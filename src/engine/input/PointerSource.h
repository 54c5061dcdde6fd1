#pragma once

namespace engine {

class InputSystem;
class World;

// Something that makes pointer input of its own each frame: an input script, a bot. It pushes
// its input into the system at the start of the system's frame, after the device input that
// arrived since the previous frame.
class PointerSource {
  public:
    virtual ~PointerSource() = default;
    virtual void Feed(World& world, InputSystem& input) = 0;
};

}  // namespace engine
