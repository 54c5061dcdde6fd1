#include "game/pickups/GoldDrop.h"

#include "engine/core/GameObject.h"
#include "game/services/SunBank.h"

namespace game {

namespace {

constexpr PieceDrop kGoldDrops[] = {
    {5.0f, 2.0f},  // type 0, from the sky
    {1.0f, 2.0f},  // type 1, out of a cannon
};
constexpr int kGoldFlightOrder = 60;  // above every row, under a flying sun

}  // namespace

void GoldDrop::Init(int pieceType, int pieceRow, float toX, float toY) {
    StartFall(pieceType, pieceRow, toX, toY, kGoldDrops);
}

void GoldDrop::LyingOver() {
    StartFlight(kGoldFlightOrder);
    if (SunBank* bank = SunBank::OfBattle()) {
        bank->UpdateGold(&gameObject());
    }
}

}  // namespace game
