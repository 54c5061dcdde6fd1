#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/content/DataMonter.h"
#include "game/monsters/MonterState.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseOder;
class Movement;

// An ordinary monster: walks its row, stops at the first plant of its row within reach, strikes
// it through strike objects at a fixed interval, walks on when no plant is left, and dies when
// its hit points run out. Sits on the monster's root beside MonterHealth, Movement, BaseOder and
// a box collider.
class MonterBase final : public engine::Component {
  public:
    // Indexes into animState.
    static constexpr size_t kIdle = 0;
    static constexpr size_t kAttack = 1;
    static constexpr size_t kWalk = 2;
    static constexpr size_t kDead = 3;

    engine::Ref<engine::SkeletonAnimation> anim;  // every animation plays on its track 0
    engine::Ref<engine::GameObject> RayStart;     // the reach runs from here...
    engine::Ref<engine::GameObject> RayEnd;       // ...to here
    engine::Ref<engine::GameObject> HitPostion;   // where each strike object is placed
    std::vector<std::string> animState;           // idle, attack, walk, dead
    MonterState state = MonterState::None;
    engine::TemplateRef HitPrefab;  // the strike object; carries MonterAttack
    float hitTimePecent = 0.5f;     // share of the attack animation before the strike appears
    float timeLoad = 2.0f;          // least standing time between two strikes
    float timeLoadBase = 1.0f;
    int32_t damage = 0;  // carried by each strike
    int32_t damageBase = 0;
    int32_t id = 0;
    bool checkHit = false;  // a strike is under way
    float timer = 0.0f;     // standing time since the last strike ended
    float timeAttackAnimation = 0.0f;
    float timeHitEffect = 0.0f;
    float timeDead = 0.0f;
    DataMonter::Monter data;

    // Reading gives a copy of the record; writing applies it to speed, hit points, strike
    // interval and damage.
    DataMonter::Monter Data() const { return data; }
    void SetData(const DataMonter::Monter& record);
    int32_t Damage() const { return damage; }
    void SetDamage(int32_t value) { damage = value; }
    int32_t DamageBase() const { return damageBase; }
    void SetDamageBase(int32_t value);
    float TimeLoadBase() const { return timeLoadBase; }
    void SetTimeLoadBase(float value);

    // Starts walking 0.1 s later.
    void SetWalk();
    // Plays the death and reports the monster to the battle 2 s later.
    void MonterDead();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool FindTarget();
    void MakeHit();
    void BackToIDLE();
    engine::Routine SetWalkIE();
    engine::Routine AttackAnimationIE();
    engine::Routine HitEffectDame();
    engine::Routine MonterDeadIE();

    void ChangeState(MonterState to);
    void Play(size_t which, bool loop);
    void WalkOn();
    void SetColliderOn(bool on);
    BaseOder* Oder() const;
    Movement* Mover() const;

    std::vector<engine::RaycastHit2D> hits_;  // the target search's, kept between frames
};

}  // namespace game
