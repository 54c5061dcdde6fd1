#pragma once

namespace engine {

class World;
class GameObject;

// A platform service that takes part in the frame of a world (input, physics, animation, audio).
// Systems are added to a world once and live as long as it.
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    // After time has advanced, before Start and Update: input is turned into events here.
    virtual void BeginFrame(World& /*world*/) {}
    // After Update, routines and LateUpdate: physics contacts, animation advance.
    virtual void AfterUpdate(World& /*world*/) {}
    // After the frame's destructions and any scene load.
    virtual void EndFrame(World& /*world*/) {}
};

}  // namespace engine
