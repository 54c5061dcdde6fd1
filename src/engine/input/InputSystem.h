#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Pointer.h"
#include "engine/input/PointerSource.h"
#include "engine/input/UIRaycast.h"

union SDL_Event;

namespace engine {

class Collider2D;
class InputRecorder;
struct PointerSpace;

struct InputSettings {
    float dragThreshold = 5.0f;             // canvas units the pointer moves before a drag begins
    uint32_t colliderLayers = 0xffffffffu;  // the layers whose colliders the pointer notices
};

// The pointers of a world, turned into events at the start of each frame.
//
// Device input (SDL events) and the input of sources (scripts, bots) is queued and handled in
// order in BeginFrame, one press or release at a time:
// - UI first: the topmost raycast target under the pointer (see UIRaycast.h) gets the press; its
//   nearest handlers get down, up, click and drag notifications (see PointerHandlers.h).
// - Where no UI element is under the pointer, the collider under it (see ColliderPointer.h) gets
//   OnMouseDown on a press and OnMouseUpAsButton on a release over the collider it was pressed
//   on. After the queue, every collider under a pointer gets OnMouseOver, once a frame.
// Trace events: "pointer_down", "pointer_up", "drag_begin", "drag_end", "collider_press".
class InputSystem : public WorldSystem {
  public:
    // The world's input system, added when it has none (after giving the world its Screen).
    static InputSystem& Install(World& world);

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    InputSettings& settings() { return settings_; }
    const InputSettings& settings() const { return settings_; }

    // Queues the pointer input an SDL event carries (see SdlPointerInput.h) for the next frame.
    void HandleSdlEvent(const SDL_Event& event);
    void Push(const PointerInput& input) { queue_.push_back(input); }
    // Pixels of the screen per window point along each axis, for SDL mouse coordinates on
    // high-density screens (1, 1 unless told).
    void SetPixelsPerWindowPoint(Vec2 scale) { pixelsPerPoint_ = scale; }
    void AddSource(std::unique_ptr<PointerSource> source);
    // Every input handled from now on is also noted by the recorder (kept by the caller), in
    // screen pixels, with the frame that handled it.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    // The pointer game code follows: the first of the pointers now held to have gone down, else
    // the last one that was.
    const PointerState& pointer() const;
    // Any pointer by id, while it is known (a touch is forgotten the frame after it lifts).
    const PointerState* Find(PointerId id) const;

    void BeginFrame(World& world) override;

  private:
    // A pointer followed from down to up (InputSystem.cpp).
    struct Track;

    Track& TrackFor(const PointerInput& input);
    Track* FindTrack(PointerId id);
    void Apply(World& world, const PointerSpace& space, const PointerInput& input);
    void Press(World& world, const PointerSpace& space, Track& track);
    void Release(World& world, const PointerSpace& space, Track& track);
    void HoverColliders(World& world);
    void FollowPrimary();

    InputSettings settings_;
    Vec2 pixelsPerPoint_{1.0f, 1.0f};
    std::vector<PointerInput> queue_;
    std::vector<PointerInput> applying_;    // the queue while BeginFrame applies it
    std::vector<Ref<Collider2D>> hovered_;  // the colliders HoverColliders tells, once each
    std::vector<std::unique_ptr<PointerSource>> sources_;
    std::vector<Track> tracks_;
    PointerId primary_ = kMousePointer;
    uint64_t presses_ = 0;
    PointerState retired_;  // the primary pointer's last state once it is forgotten
    InputRecorder* recorder_ = nullptr;
    UIRaycastScratch raycast_;
};

}  // namespace engine
