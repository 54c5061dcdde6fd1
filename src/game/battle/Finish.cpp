/*
 * Asks for the ad, then leaves the quitting to a timed routine that runs whether or not an ad
 * service exists.
 */
#include "game/battle/Finish.h"

#include "engine/core/World.h"
#include "game/ads/admobads.h"

namespace game {

namespace {

constexpr double kFinishQuitDelay = 2.0;

}  // namespace

void Finish::Start() {
    if (admobads* ads = admobads::Instance()) {
        ads->showinterstialad();
    }
    StartRoutine(QuitIE());
}

engine::Routine Finish::QuitIE() {
    co_await engine::Wait(kFinishQuitDelay);
    world().Quit();
}

}  // namespace game
