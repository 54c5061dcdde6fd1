/*
 * Turns queued pointer input into UI presses, drags and collider notices, once per frame. Device
 * events and sources fill one queue, which BeginFrame drains in order. Apply sends each entry to
 * the pointer's Track, and Press and Release notify handlers at once, while moves are only marked
 * and told after the queue. A final pass places the pointers again, tells colliders of hovering
 * and picks the pointer that pointer() returns. The steps share tracks_ and one PointerSpace per
 * frame, and later steps rely on the overUI flag set by earlier ones.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/ColliderPointer.h"
#include "engine/input/PointerSpace.h"
#include "engine/input/UIRaycast.h"
#include "engine/input/detail/InputTrace.h"
#include "engine/input/detail/SdlPointerInput.h"
#include "engine/input/detail/UIPress.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Brings a position to screen pixels, whatever its source. With a scale of (2, 2) the window point
// (100, 50) becomes (200, 100); on a screen 800 pixels wide the fraction 0.25 becomes x = 200.
Vec2 InputPositionInPixels(const PointerInput& input, const PointerSpace& space,
                           Vec2 pixelsPerPoint) {
    switch (input.units) {
        case PointerInput::Units::Pixels:
            return input.position;
        case PointerInput::Units::WindowPoints:
            return {input.position.x * pixelsPerPoint.x, input.position.y * pixelsPerPoint.y};
        case PointerInput::Units::WindowFractions:
            return {input.position.x * static_cast<float>(space.layout.screen.width),
                    input.position.y * static_cast<float>(space.layout.screen.height)};
    }
    return input.position;
}

// Derives the other two positions from screenPosition, so that must be set first. Anything that
// raycasts or fills an event has to come after this call.
void PlaceInputPointer(PointerState& state, const PointerSpace& space) {
    state.canvasPosition = space.ScreenToCanvas(state.screenPosition);
    state.worldPosition = space.ScreenToWorld(state.screenPosition);
}

// A PointerState keeps no press point, so pressPosition starts out equal to the current position,
// for moves and releases too.
PointerEvent InputPointerEventAt(const PointerState& state, GameObject* hovered) {
    PointerEvent event;
    event.pointerId = state.id;
    event.position = state.screenPosition;
    event.pressPosition = state.screenPosition;
    event.canvasPosition = state.canvasPosition;
    event.worldPosition = state.worldPosition;
    event.hovered = hovered;
    return event;
}

}  // namespace

struct InputSystem::Track {
    PointerState state;
    UIPress ui;
    // Set only when a press landed on a collider with no UI above it; a release compares against
    // it.
    Ref<Collider2D> pressedCollider;
    bool moved = false;
    uint64_t pressOrder = 0;  // when it last went down
};

// Defined here rather than in the header because tracks_ is a vector of Track, which is complete
// only in this file.
InputSystem::InputSystem() = default;

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Install(World& world) {
    if (InputSystem* existing = world.GetSystem<InputSystem>()) {
        return *existing;
    }
    // Screen::Of adds the screen when missing; that must not happen while systems are running.
    Screen::Of(world);
    return world.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::HandleSdlEvent(const SDL_Event& event) {
    if (auto input = PointerInputFromSdl(event)) {
        Push(*input);
    }
}

void InputSystem::AddSource(std::unique_ptr<PointerSource> source) {
    sources_.push_back(std::move(source));
}

// The reference points into tracks_ or at retired_, so it should not be kept across frames: tracks
// are added and erased in BeginFrame.
const PointerState& InputSystem::pointer() const {
    if (const PointerState* state = Find(primary_)) {
        return *state;
    }
    return retired_;
}

const PointerState* InputSystem::Find(PointerId id) const {
    for (const Track& track : tracks_) {
        if (track.state.id == id) {
            return &track.state;
        }
    }
    return nullptr;
}

InputSystem::Track* InputSystem::FindTrack(PointerId id) {
    for (Track& track : tracks_) {
        if (track.state.id == id) {
            return &track;
        }
    }
    return nullptr;
}

// Adding a track can move the others in memory, so Track references taken before this call may
// dangle. The kind is fixed by the pointer's first input.
InputSystem::Track& InputSystem::TrackFor(const PointerInput& input) {
    if (Track* track = FindTrack(input.id)) {
        return *track;
    }
    Track& track = tracks_.emplace_back();
    track.state.id = input.id;
    track.state.kind = input.kind;
    return track;
}

void InputSystem::BeginFrame(World& world) {
    // Flags of the previous frame end; fingers lifted then are forgotten.
    for (Track& track : tracks_) {
        track.state.pressedThisFrame = false;
        track.state.releasedThisFrame = false;
        if (track.state.kind == PointerKind::Touch && !track.state.held) {
            track.state.present = false;
            if (track.state.id == primary_) {
                // Copied after the flags are cleared, so the remembered state is neither present
                // nor pressed but keeps its last positions.
                retired_ = track.state;
            }
        }
    }
    std::erase_if(tracks_, [](const Track& t) {
        return t.state.kind == PointerKind::Touch && !t.state.held;
    });

    // Sources run before the queue is swapped, so what they push now is handled in this same
    // frame.
    for (auto& source : sources_) {
        source->Feed(world, *this);
    }
    const PointerSpace space = PointerSpace::Of(world);
    // Input pushed while the queue is applied waits for the next frame. The two buffers are
    // swapped, not moved, so neither is allocated again each frame.
    applying_.clear();
    applying_.swap(queue_);
    for (const PointerInput& input : applying_) {
        if (recorder_ != nullptr) {
            PointerInput inPixels = input;
            inPixels.position = InputPositionInPixels(input, space, pixelsPerPoint_);
            inPixels.units = PointerInput::Units::Pixels;
            recorder_->Note(world.frame(), inPixels);
        }
        // Gets the original input, not the recorder's pixel copy, because Apply converts the
        // position itself.
        Apply(world, space, input);
    }

    for (Track& track : tracks_) {
        // Done for still pointers too: the view may have changed since their last input, which
        // shifts their canvas and world positions.
        PlaceInputPointer(track.state, space);
        GameObject* hit = track.state.present ? RaycastUI(world, track.state.canvasPosition,
                                                          space.layout.canvasSize, raycast_)
                                              : nullptr;
        track.state.overUI = hit != nullptr;
        // Moves are reported once a frame, where the pointer ended up.
        if (track.moved && track.state.held) {
            track.ui.Move(world, InputPointerEventAt(track.state, hit), settings_.dragThreshold);
        }
        track.moved = false;
    }
    HoverColliders(world);
    FollowPrimary();
}

// Moves primary_ on to the held pointer with the lowest pressOrder. If finger A goes down, then B,
// and A lifts in frame 10, A is still followed in frame 10; in frame 11 its track is gone and B
// takes over. With nothing held, primary_ stays as it is.
void InputSystem::FollowPrimary() {
    const Track* primary = FindTrack(primary_);
    // The followed pointer's release stays readable in its frame.
    if (primary != nullptr && (primary->state.held || primary->state.releasedThisFrame)) {
        return;
    }
    const Track* earliest = nullptr;
    for (const Track& track : tracks_) {
        if (track.state.held && (earliest == nullptr || track.pressOrder < earliest->pressOrder)) {
            earliest = &track;
        }
    }
    if (earliest != nullptr) {
        primary_ = earliest->state.id;
    }
}

void InputSystem::Apply(World& world, const PointerSpace& space, const PointerInput& input) {
    Track& track = TrackFor(input);
    PointerState& state = track.state;
    const Vec2 at = InputPositionInPixels(input, space, pixelsPerPoint_);
    switch (input.type) {
        case PointerInput::Type::Leave:
            // A held pointer that leaves the window stays present, so its drag goes on until the
            // release.
            state.present = state.held;
            return;
        case PointerInput::Type::Move:
            // A finger has no hover, so a move without a press is dropped.
            if (state.kind == PointerKind::Touch && !state.held) {
                return;
            }
            state.screenPosition = at;
            state.present = true;
            track.moved = true;
            return;
        case PointerInput::Type::Down:
            // A second Down without an Up first ends the old press. This runs before
            // screenPosition changes, so that release happens at the old position.
            if (state.held) {
                Release(world, space, track);
            }
            state.screenPosition = at;
            Press(world, space, track);
            return;
        case PointerInput::Type::Up:
            if (!state.held) {
                return;
            }
            state.screenPosition = at;
            Release(world, space, track);
            return;
    }
}

void InputSystem::Press(World& world, const PointerSpace& space, Track& track) {
    PointerState& state = track.state;
    track.pressOrder = ++presses_;
    // A new press takes over as primary only when the current primary is not held, so a second
    // finger does not displace the first.
    if (const Track* primary = FindTrack(primary_); primary == nullptr || !primary->state.held) {
        primary_ = state.id;
    }
    state.present = true;
    state.held = true;
    state.pressedThisFrame = true;
    // Forgets moves queued before the press; otherwise BeginFrame would report a hover as movement
    // of the new press.
    track.moved = false;
    PlaceInputPointer(state, space);
    TracePointerAt(world, "pointer_down", state.screenPosition, state.worldPosition);

    GameObject* hit = RaycastUI(world, state.canvasPosition, space.layout.canvasSize, raycast_);
    state.overUI = hit != nullptr;
    track.pressedCollider.Reset();
    track.ui.Begin(hit, InputPointerEventAt(state, hit));
    // A UI element over the field takes the press even when nothing on it handles presses.
    if (state.overUI) {
        return;
    }
    if (Collider2D* collider =
            ColliderUnderPointer(world, state.worldPosition.xy(), settings_.colliderLayers)) {
        track.pressedCollider = collider;
        TraceInputObject(world, "collider_press", collider->gameObject());
        NotifyMouse(collider->gameObject(), MouseNotice::Down);
    }
}

// Ends a press: last move, UI release, then the collider. held stays true until the UI has had its
// last move.
void InputSystem::Release(World& world, const PointerSpace& space, Track& track) {
    PointerState& state = track.state;
    PlaceInputPointer(state, space);
    GameObject* hit = RaycastUI(world, state.canvasPosition, space.layout.canvasSize, raycast_);
    state.overUI = hit != nullptr;
    // The drag reaches the release point before it ends.
    track.ui.Move(world, InputPointerEventAt(state, hit), settings_.dragThreshold);
    track.moved = false;
    state.held = false;
    state.releasedThisFrame = true;
    TracePointerAt(world, "pointer_up", state.screenPosition, state.worldPosition);
    const Ref<Collider2D> pressed = std::exchange(track.pressedCollider, Ref<Collider2D>());
    track.ui.End(world, Ref<GameObject>(hit), InputPointerEventAt(state, hit));
    // A press that began on UI or on empty space left no collider, so lifting over one tells it
    // nothing.
    if (state.overUI || !pressed) {
        return;
    }
    const Collider2D* over =
        ColliderUnderPointer(world, state.worldPosition.xy(), settings_.colliderLayers);
    // Only the end points count: sliding off the collider and back still notifies it, while a
    // press on one and a release on another notifies neither.
    if (over == pressed.get()) {
        NotifyMouse(pressed->gameObject(), MouseNotice::UpAsButton);
    }
}

// Collects the colliders first and notifies them afterwards, so handlers cannot affect which are
// found. Two fingers on one collider give a single Over notice. It needs the overUI flags
// BeginFrame has just refreshed.
void InputSystem::HoverColliders(World& world) {
    for (const Track& track : tracks_) {
        if (!track.state.present || track.state.overUI) {
            continue;
        }
        Collider2D* collider =
            ColliderUnderPointer(world, track.state.worldPosition.xy(), settings_.colliderLayers);
        if (collider != nullptr &&
            std::find(hovered_.begin(), hovered_.end(), collider) == hovered_.end()) {
            hovered_.emplace_back(collider);
        }
    }
    for (const Ref<Collider2D>& collider : hovered_) {
        // Tested just before each notice, since an earlier handler in this loop may have changed
        // the world.
        if (collider) {
            NotifyMouse(collider->gameObject(), MouseNotice::Over);
        }
    }
    hovered_.clear();
}

}  // namespace engine
