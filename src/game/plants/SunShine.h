#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/plants/BasePlant.h"

namespace engine {
class GameObject;
}

namespace game {

// The plant that makes sun. It looks for no monster: each time its reload time has passed it
// plays its production animation with a glow in front of it and, part-way through, makes a sun
// that comes to rest at the plant for the player to collect. Under an attack buff it makes two;
// a speed buff shortens its cycle. It has no super state.
class SunShine : public BasePlant {
  public:
    engine::TemplateRef sunPrefab;  // the sun; carries Sun
    State state = State::None;
    engine::Ref<engine::GameObject> effect;  // the glow, a child with a picture
    float timeAttack = 0.0f;                 // length of the production animation
    float timeBulletPecent = 0.6f;           // share of it before the sun comes
    float timeBullet = 0.0f;                 // from the start of a production to its sun
    bool check = false;                      // a production is under way

    // The set-up when planting activates the plant: the production timing from the figure and
    // the start-up wait. The timer starts at 0, so the first sun waits a whole reload time.
    void Awake() override;
    void Update() override;

    void StateIDLE();
    // Receivers of the health's messages: the figure hides and the cycle stops; the figure
    // shows again and the cycle goes on from the timer it held. A production under way still
    // makes its sun.
    void DeadthState();
    void RebonState();

  private:
    engine::Routine TestAnim();
    void MakeSun();
    engine::Routine ShootingIE();
    engine::Routine TakeBulletIE();
    void MakeOneSun(int row, float toX, float toY);
    void Play(size_t which, bool loop);
};

}  // namespace game
