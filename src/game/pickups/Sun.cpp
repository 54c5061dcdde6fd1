/*
 * Gives a sun its drop values and decides how it ends. Init starts the fall; afterwards either the
 * lying time runs out and LyingOver destroys the sun, or the pointer reaches it first and
 * OnMouseOver starts the flight and reports it to the battle's SunBank, if there is one.
 */
#include "game/pickups/Sun.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/services/SunBank.h"

namespace game {

namespace {

constexpr PieceDrop kSunDrops[] = {
    {5.0f, 2.0f},  // type 0, from the sky
    {1.7f, 1.0f},  // type 1, out of a plant
};
constexpr int kSunFlightOrder = 80;  // above every row while it flies to the bar

}  // namespace

void Sun::Init(int pieceType, int pieceRow, float toX, float toY) {
    StartFall(pieceType, pieceRow, toX, toY, kSunDrops);
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("sun_made", {{"type", pieceType}, {"row", pieceRow}, {"x", toX}, {"y", toY}});
    }
}

void Sun::LyingOver() {
    state = PieceState::Done;
    world().Destroy(gameObject());
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("sun_expired");
    }
}

void Sun::OnMouseOver() {
    // Once LyingOver has set Done, a pointer event that still arrives is turned away here, so an
    // expired sun is not banked.
    if (state != PieceState::Falling && state != PieceState::Lying) {
        return;
    }
    if (auto* collider = gameObject().GetComponent<engine::CircleCollider2D>()) {
        collider->SetEnabled(false);
    }
    StartFlight(kSunFlightOrder);
    if (SunBank* bank = SunBank::OfBattle()) {
        bank->UpdateSun(&gameObject());
    }
}

}  // namespace game
