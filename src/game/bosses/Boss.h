#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/content/DataMonter.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseOder;
class Movement;

// A large monster with a state machine of its own and attack animations chosen by name. The
// five boss kinds derive from it. It holds what they share: the content record and the values
// taken from it, the walk start, the reach cast along the row, the stand-and-attack cycle with
// its timing, and the death. Sits on the boss's root beside MonterHealth, Movement, BaseOder
// and colliders on the layer "Zombies".
class Boss : public engine::Component {
  public:
    enum class State : int32_t { None = 0, Stand = 1, Attacking = 2, Run = 3, Dead = 4 };

    std::string idleAnim;
    std::string moveAnims;
    std::vector<std::string>
        attackAnims;  // 0 the ordinary attack, 1 the skill of the kinds with one
    std::string deadAnim;
    engine::Ref<engine::SkeletonAnimation> skelAnim;  // every animation plays on its track 0
    State state = State::None;
    int32_t bossID = 0;
    float timeLoadAtk = 1.5f;  // least standing time before each attack
    float timeAtkAnimation = 0.0f;
    bool checkHit = false;  // an attack is under way
    float timer = 0.0f;     // standing time since the last attack ended
    DataMonter::Monter data;
    float timeAtk = 0.0f;
    int32_t damageBasic = 0;
    int32_t damage = 0;

    // Reading gives a copy of the record; writing applies it to hit points, speed, attack
    // interval and damage, and gives every weapon of the boss the record's damage.
    DataMonter::Monter Data() const { return data; }
    void SetData(const DataMonter::Monter& record);
    float TimeLoadAtk() const { return timeLoadAtk; }
    void SetTimeLoadAtk(float value);
    float TimeAtk() const { return timeAtk; }
    void SetTimeAtk(float value) { timeAtk = value; }
    int32_t DamageBasic() const { return damageBasic; }
    void SetDamageBasic(int32_t value);
    int32_t Damage() const { return damage; }
    void SetDamage(int32_t value) { damage = value; }

    // Every kind starts walking 0.1 s after this; the base itself never walks.
    virtual void SetWalk() {}
    // Plays the death, switches the figure's parts off and reports the boss 2 s later.
    void MonterDead();

    // The kinds replace this with a start step of their own, so a boss keeps the row the wave
    // gave it; a bare Boss puts its whole hierarchy in row 0.
    void Start() override;
    // The cycle: walking until a plant is in reach, standing, attacking, walking on.
    void Update() override;

  protected:
    // What a kind does on a frame while walking; by default it stops at a plant in reach.
    virtual void RunFrame(float dt);
    // What a kind does on a frame while standing; by default the walker step.
    virtual void StandFrame(float dt);
    // Whether a plant of the boss's row is in reach.
    virtual bool FindTarget() { return false; }
    // Starts one attack.
    virtual void MakeAttack() {}
    // Called when an attack's wait is over, before the boss looks for plants again.
    virtual void AttackEnded() {}

    // Standing at a plant: unless an attack is under way, the standing time grows; with no
    // plant left the boss walks on, and once the standing time exceeds timeLoadAtk it attacks.
    void WalkerStand(float dt);
    // A line cast from `from` to `to` against the plants; true at the first plant of the
    // boss's row.
    bool PlantInReach(const engine::Ref<engine::GameObject>& from,
                      const engine::Ref<engine::GameObject>& to);
    void MakeIdle();
    void MakeRun();
    // Length of attackAnims[index] in the figure; 0 for an unknown animation.
    float AttackLength(size_t index) const;
    // The attack every kind makes: checkHit, the hold time (the animation's length plus
    // lengthChange), attackAnims[index] once, and the wait that ends it.
    void HoldAttack(size_t index, float lengthChange);
    // Plays once on track 0.
    void PlayOnce(const std::string& name);
    void ChangeState(State to);
    engine::Routine SetWalkIE();
    // Waits delay; then, unless the boss died meanwhile, ends the attack and stands or walks.
    engine::Routine DelayAtk(float delay);
    BaseOder* Oder() const;
    Movement* Mover() const;
    int Row() const;

  private:
    engine::Routine MonterDeadIE();
    void PlayLoop(const std::string& name);

    std::vector<engine::RaycastHit2D> hits_;  // the reach cast's, kept between frames
};

const char* BossStateName(Boss::State state);

}  // namespace game
