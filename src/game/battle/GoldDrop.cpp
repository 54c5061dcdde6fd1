#include "game/battle/GoldDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/GameManager.h"
#include "game/grid/BaseOder.h"

namespace game {

namespace {

constexpr int32_t kGoldFalling = 1;
constexpr int32_t kGoldLying = 2;
constexpr int32_t kGoldFlying = 3;
constexpr int32_t kGoldDone = 4;

constexpr float kGoldDepth = -8.0f;
constexpr float kGoldArrived = 0.001f;
constexpr float kGoldFlightSpeed = 3.0f;
constexpr int kGoldFlightOrder = 60;  // above every row, under a flying sun

// One step of at most maxStep along the straight line to target, landing on it when nearer.
engine::Vec3 GoldStepToward(engine::Vec3 from, engine::Vec3 target, float maxStep) {
    const engine::Vec3 gap = target - from;
    const float distance = gap.Length();
    if (distance <= maxStep || distance == 0.0f) {
        return target;
    }
    return from + gap * (maxStep / distance);
}

}  // namespace

void GoldDrop::Init(int pieceType, int pieceRow, float toX, float toY) {
    if (auto* order = gameObject().GetComponent<BaseOder>()) {
        order->ImageOderByRow(pieceRow);
    }
    switch (pieceType) {
        case 0:
            moveFromX = toX;
            moveFromY = toY + 5.0f;
            speed = 2.0f;
            break;
        case 1:
            moveFromX = toX;
            moveFromY = toY + 1.0f;
            speed = 2.0f;
            break;
        default:
            break;
    }
    moveToX = toX;
    moveToY = toY;
    transform().SetPosition({moveFromX, moveFromY, kGoldDepth});
    state = kGoldFalling;
}

void GoldDrop::Update() {
    const float dt = world().time().deltaTime();
    if (state == kGoldFalling) {
        const engine::Vec3 spot{moveToX, moveToY, kGoldDepth};
        const engine::Vec3 at = GoldStepToward(transform().position(), spot, speed * dt);
        transform().SetPosition(at);
        if ((spot - at).Length() < kGoldArrived) {
            state = kGoldLying;
        }
    }
    if (state == kGoldLying) {
        time += dt;
        if (time >= timeDelay) {
            state = kGoldFlying;
            speed = kGoldFlightSpeed;
            if (auto* picture = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true)) {
                picture->sortingOrder = kGoldFlightOrder;
            }
            if (GameManager::instance) {
                GameManager::instance->UpdateGold(&gameObject());
            }
        }
    } else if (state == kGoldFlying) {
        const engine::Vec3 at = GoldStepToward(transform().position(), sunBar, speed * dt);
        transform().SetPosition(at);
        if ((sunBar - at).Length() < kGoldArrived) {
            state = kGoldDone;
            world().Destroy(gameObject());
        }
    }
}

}  // namespace game
