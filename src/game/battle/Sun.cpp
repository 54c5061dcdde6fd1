/*
 * Drives a sun from its fall to its end. Init sets the path, Update advances the state each frame,
 * and OnMouseOver can switch a falling or lying sun to the flight toward sunBar. A sun left alone
 * is destroyed once it has lain for timeDelay; a collected one is destroyed on arrival.
 */
#include "game/battle/Sun.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/GameManager.h"
#include "game/battle/PieceMotion.h"
#include "game/grid/BaseOder.h"

namespace game {

namespace {

constexpr int32_t kSunFalling = 1;
constexpr int32_t kSunLying = 2;
constexpr int32_t kSunFlying = 3;
constexpr int32_t kSunDone = 4;

constexpr float kSunDepth = -8.0f;
constexpr float kSunFlightSpeed = 3.0f;
constexpr int kSunFlightOrder = 80;  // above every row while it flies to the bar

}  // namespace

void Sun::Init(int pieceType, int pieceRow, float toX, float toY) {
    if (auto* order = gameObject().GetComponent<BaseOder>()) {
        order->ImageOderByRow(pieceRow);
    }
    // Kind 0 falls 5 units at 2 a second, taking 2.5 seconds; kind 1 starts 1.7 units up and takes
    // 1.7 seconds at speed 1. Other kinds keep the component's own moveFrom and speed.
    switch (pieceType) {
        case 0:
            moveFromX = toX;
            moveFromY = toY + 5.0f;
            speed = 2.0f;
            break;
        case 1:
            moveFromX = toX;
            moveFromY = toY + 1.7f;
            speed = 1.0f;
            break;
        default:
            break;
    }
    moveToX = toX;
    moveToY = toY;
    transform().SetPosition({moveFromX, moveFromY, kSunDepth});
    state = kSunFalling;
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("sun_made", {{"type", pieceType}, {"row", pieceRow}, {"x", toX}, {"y", toY}});
    }
}

void Sun::Update() {
    const float dt = world().time().deltaTime();
    if (state == kSunFalling &&
        StepPieceToward(transform(), {moveToX, moveToY, kSunDepth}, speed * dt)) {
        state = kSunLying;
    }
    // A sun that has just landed enters this branch in the same frame, so that frame's time
    // already counts as lying.
    if (state == kSunLying) {
        time += dt;
        if (time >= timeDelay) {
            state = kSunDone;
            world().Destroy(gameObject());
            if (engine::Trace& trace = world().trace(); trace.enabled()) {
                trace.Emit("sun_expired");
            }
        }
    } else if (state == kSunFlying && StepPieceToward(transform(), sunBar, speed * dt)) {
        state = kSunDone;
        world().Destroy(gameObject());
    }
}

void Sun::OnMouseOver() {
    // Only a falling or lying sun can be collected. As the state becomes flying below, a second
    // pointer event cannot count the same sun again.
    if (state != kSunFalling && state != kSunLying) {
        return;
    }
    // Replaces the falling speed, since Update uses the same field for both motions; the flight
    // starts from wherever the sun is now.
    speed = kSunFlightSpeed;
    if (auto* collider = gameObject().GetComponent<engine::CircleCollider2D>()) {
        collider->SetEnabled(false);
    }
    SetPictureOrder(kSunFlightOrder);
    if (GameManager::instance) {
        GameManager::instance->UpdateSun(&gameObject());
    }
    state = kSunFlying;
}

void Sun::SetPictureOrder(int order) {
    if (auto* picture = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
        picture->sortingOrder = order;
    }
}

}  // namespace game
