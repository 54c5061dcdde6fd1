/*
 * Moves a coin through its states, one way only: Init places it above its spot, and Update lets it
 * fall, lie for timeDelay and fly to sunBar, where it is destroyed. The coin is reported to
 * GameManager as it takes off, not as it arrives.
 */
#include "game/battle/GoldDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/GameManager.h"
#include "game/battle/PieceMotion.h"
#include "game/grid/BaseOder.h"

namespace game {

namespace {

constexpr int32_t kGoldFalling = 1;
constexpr int32_t kGoldLying = 2;
constexpr int32_t kGoldFlying = 3;
constexpr int32_t kGoldDone = 4;

constexpr float kGoldDepth = -8.0f;
constexpr float kGoldFlightSpeed = 3.0f;
constexpr int kGoldFlightOrder = 60;  // above every row, under a flying sun

}  // namespace

void GoldDrop::Init(int pieceType, int pieceRow, float toX, float toY) {
    if (auto* order = gameObject().GetComponent<BaseOder>()) {
        order->ImageOderByRow(pieceRow);
    }
    // Kind 0 falls 5 units at 2 a second, so 2.5 seconds; kind 1 falls 1 unit in half a second.
    // Other kinds keep the moveFrom and speed already on the component.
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
    if (state == kGoldFalling &&
        StepPieceToward(transform(), {moveToX, moveToY, kGoldDepth}, speed * dt)) {
        state = kGoldLying;
    }
    // Not an else: the frame that lands the coin already counts toward its lying time. The
    // flight's first step waits for the next Update, as its branch is the else of this one.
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
    } else if (state == kGoldFlying && StepPieceToward(transform(), sunBar, speed * dt)) {
        state = kGoldDone;
        world().Destroy(gameObject());
    }
}

}  // namespace game
