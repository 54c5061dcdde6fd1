#pragma once

#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/plants/ShooterPlant.h"

namespace game {

// A shooter that throws two short-lived blades and has no muzzle flash: once its reload time has
// passed it attacks when the nearest collider on its line is a monster's, of whatever row; at 0.2
// of its attack animation it throws a blade near the start of its line, gone 0.17 s later, and
// 0.5 s after that a second one, gone after 0.2 s, whatever they hit.
class BladeLeaf : public ShooterPlant {
  public:
    BladeLeaf();

    engine::TemplateRef BulletPrefabUp;  // the second blade; carries BulletBase

  private:
    engine::Routine Release() override;
    // A blade at the start of the line moved by (dx, dy), removed `life` seconds later.
    void Throw(const engine::TemplateRef& blade, float dx, float dy, double life);
};

}  // namespace game
