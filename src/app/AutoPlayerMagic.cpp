// The auto-player's magic: it chooses the magic items it owns at the pre-battle table and casts
// them through the skill bar when they help, dragging a slot onto its target as a player would.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerSpace.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"
#include "game/battle/GameManager.h"
#include "game/content/PrefKeys.h"
#include "game/grid/BaseOder.h"
#include "game/menus/PlantAndSkill.h"
#include "game/monsters/MonterHealth.h"
#include "game/plants/BasePlant.h"
#include "game/plants/CannonSoul.h"
#include "game/plants/HealPlants.h"
#include "game/skills/CrowSkill.h"
#include "game/skills/MagicId.h"
#include "game/skills/SkillItem.h"

namespace app {

namespace {

using game::MagicId;

// The table's own count of picks, maxMagicSelected, is held against this, so the bot stops tapping
// once three are selected, however many more it owns.
constexpr int kMagicChoices = 3;
// Magic ids the bot prefers at the table, best first.
constexpr int32_t kPreferredMagic[] = {5, 6, 0, 2, 1, 3, 4};
constexpr float kCrowdReach = 1.3f;        // monsters this close together in a row make a crowd
constexpr float kHouseDanger = 1.0f;       // a monster left of this has crossed half the lawn
constexpr float kHurtShare = 0.6f;         // a plant below this share of its health needs help
// Measured from the plant towards larger x; UnderAttack pairs it with a small margin on the other
// side.
constexpr float kPlantAttackReach = 1.2f;  // a monster this close in front of a plant attacks it

// An id with no stored count reads as kOwnedDefaultSkillBar. The table and the skill bar both ask
// here, so they agree on what is owned.
int32_t MagicOwned(engine::World& world, int32_t id) {
    return world.prefs().GetInt(game::PlayerItemKey(id), game::kOwnedDefaultSkillBar);
}

// The far edges are exclusive: in a picture 1280 wide, x = 1279.5 is inside and x = 1280 is not.
bool MagicOnScreen(engine::World& world, engine::Vec2 screen) {
    const engine::PixelSize size = engine::Screen::Of(world).size();
    return screen.x >= 0.0f && screen.y >= 0.0f && screen.x < static_cast<float>(size.width) &&
           screen.y < static_cast<float>(size.height);
}

// An object that is inactive, being destroyed, or has no enabled collider is refused, so the
// searches below never return one as a target.
bool Touchable(const engine::GameObject& object) {
    if (!object.activeInHierarchy() || object.destroying()) {
        return false;
    }
    const auto* collider = object.GetComponent<engine::Collider2D>();
    return collider != nullptr && collider->enabled();
}

// The live monster of the battle whose row holds the most monsters near it, or one that is close
// to the end of its row; none when no such monster is in sight.
engine::GameObject* StrikeTarget(engine::World& world, const game::GameManager& battle,
                                 engine::Vec2 (*screenOf)(engine::World&, engine::GameObject&)) {
    engine::GameObject* best = nullptr;
    // Starting at 0 with a strict comparison below means a monster scoring 0 is never picked, and
    // of equal scores the earlier one in montersList stays.
    int bestScore = 0;
    for (const auto& ref : battle.montersList) {
        engine::GameObject* monster = ref.get();
        const auto* health = monster ? monster->GetComponent<game::MonterHealth>() : nullptr;
        if (health == nullptr || health->isDead || !Touchable(*monster) ||
            !MagicOnScreen(world, screenOf(world, *monster))) {
            continue;
        }
        const int row = game::RowOf(*monster);
        const float x = monster->transform().position().x;
        // The monster finds itself in the inner loop at distance 0, so a count of 2 means one
        // companion.
        int near = 0;
        for (const auto& otherRef : battle.montersList) {
            const engine::GameObject* other = otherRef.get();
            if (other != nullptr && game::RowOf(*other) == row &&
                std::fabs(other->transform().position().x - x) <= kCrowdReach) {
                ++near;
            }
        }
        // Any crowd outranks any lone monster: three within reach score 30, a pair 20, a lone one
        // at x = 0.4 scores 5, and a lone one at x = 3 scores 0 and is left alone.
        const int score = near >= 2 ? near * 10 : (x < kHouseDanger ? 5 : 0);
        if (score > bestScore) {
            bestScore = score;
            best = monster;
        }
    }
    return best;
}

// Whether a live monster of the plant's row stands just in front of it.
bool UnderAttack(const game::GameManager& battle, const engine::GameObject& plant) {
    const int row = game::RowOf(plant);
    const float x = plant.transform().position().x;
    for (const auto& ref : battle.montersList) {
        const engine::GameObject* monster = ref.get();
        if (monster == nullptr || game::RowOf(*monster) != row) {
            continue;
        }
        const float dx = monster->transform().position().x - x;
        // The lower bound lets a monster that already overlaps the plant still count. For a plant
        // at x = 2.0, monsters from 1.8 to 3.2 qualify.
        if (dx >= -0.2f && dx <= kPlantAttackReach) {
            return true;
        }
    }
    return false;
}

// Distance plays no part here, unlike in UnderAttack: a buff is worth casting as soon as anything
// is in the row.
bool RowHasMonster(const game::GameManager& battle, int row) {
    for (const auto& ref : battle.montersList) {
        if (ref && game::RowOf(*ref) == row) {
            return true;
        }
    }
    return false;
}

// The plant the item helps most now, or none.
engine::GameObject* PlantTarget(engine::World& world, const game::GameManager& battle, MagicId id) {
    engine::GameObject* best = nullptr;
    // Above the 1.0 of a plant at full health, so such a plant can still be chosen when no weaker
    // one qualifies.
    float bestShare = 2.0f;
    for (engine::GameObject* root : world.roots()) {
        const auto* plant = root->GetComponent<game::BasePlant>();
        const auto* health = root->GetComponent<game::HealPlants>();
        // Cannons are left out of this search; CannonTarget looks for them through the battle's
        // CanonList.
        if (plant == nullptr || health == nullptr || health->isDead || !Touchable(*root) ||
            root->GetComponent<game::CannonSoul>() != nullptr) {
            continue;
        }
        // A base health of zero would divide by zero, so that plant counts as unhurt. Otherwise 30
        // of 100 gives 0.3, which is below kHurtShare.
        const float share = health->basicHealth > 0 ? static_cast<float>(health->currentHealth) /
                                                          static_cast<float>(health->basicHealth)
                                                    : 1.0f;
        bool helps = false;
        // Each case first checks that the effect is not already on the plant, so an item is not
        // spent twice on it. The shield asks only for an attacker, the ring also for low health,
        // and the two buffs for a monster anywhere in the row. Other ids leave helps false, and
        // the search ends with no target.
        switch (id) {
            case MagicId::Shield:
                helps = !health->hasSeld && UnderAttack(battle, *root);
                break;
            case MagicId::RebonRing:
                helps = !health->hasRebon && share < kHurtShare && UnderAttack(battle, *root);
                break;
            case MagicId::AttackBuff:
                helps = !health->attackTime.running() && RowHasMonster(battle, game::RowOf(*root));
                break;
            case MagicId::SpeedBuff:
                helps = !health->speedTime.running() && RowHasMonster(battle, game::RowOf(*root));
                break;
            default:
                break;
        }
        // The weakest plant wins, and a tie keeps the earlier root: of shares 1.0, 0.4 and 0.4,
        // the second is taken.
        if (helps && share < bestShare) {
            bestShare = share;
            best = root;
        }
    }
    return best;
}

engine::GameObject* CannonTarget(const game::GameManager& battle) {
    for (const auto& ref : battle.CanonList) {
        engine::GameObject* cannon = ref.get();
        const auto* soul = cannon ? cannon->GetComponent<game::CannonSoul>() : nullptr;
        if (soul != nullptr && soul->Reloaded() && Touchable(*cannon)) {
            return cannon;
        }
    }
    return nullptr;
}

}  // namespace

// Makes at most one tap per call and returns true when it did, so filling the choice takes several
// calls. The mask in magic_ carries over between them and sends each call on to the next preferred
// id.
bool AutoPlayer::PlanMagicChoice(engine::World& world) {
    auto* table = world.FindObjectOfType<game::PlantAndSkill>();
    if (table == nullptr || table->maxMagicSelected >= kMagicChoices) {
        return false;
    }
    for (int32_t id : kPreferredMagic) {
        const uint32_t bit = 1u << static_cast<uint32_t>(id);
        // The size test has to come before items[id] is read, because the table may hold fewer
        // items than there are preferred ids.
        if ((magic_.tappedAtTable & bit) != 0 || MagicOwned(world, id) <= 0 ||
            id >= static_cast<int32_t>(table->items.size()) || !table->items[id] ||
            !table->items[id]->activeInHierarchy()) {
            continue;
        }
        const engine::Vec2 screen = ScreenOf(world, *table->items[id]);
        // Skipped without setting its bit, so an item that is out of view now can still be tapped
        // by a later call.
        if (!MagicOnScreen(world, screen)) {
            continue;
        }
        // Once ids 5 and 6 have been tapped the mask is 32 + 64 = 96, and the next call starts its
        // search in effect at id 0.
        magic_.tappedAtTable |= bit;
        Tap(world, screen);
        return true;
    }
    return false;
}

// Plans at most one drag per call. Slots are tried in the order of the skill bar, so the first
// usable item with a target goes first, whatever the later ones could do.
bool AutoPlayer::PlanMagic(engine::World& world) {
    auto* battle = game::GameManager::instance.get();
    auto* crow = game::CrowSkill::instance.get();
    if (battle == nullptr || crow == nullptr) {
        return false;
    }
    // StrikeTarget takes a plain function pointer. The lambda converts to one only while it
    // captures nothing.
    const auto screenOf = [](engine::World& w, engine::GameObject& o) {
        return engine::ScreenCentreOf(o, engine::PointerSpace::Of(w));
    };
    for (const auto& slotRef : crow->SkillOj) {
        engine::GameObject* slot = slotRef.get();
        const auto* item = slot ? slot->GetComponent<game::SkillItem>() : nullptr;
        // A slot that is locked, already being dragged or used up is passed over, and the slots
        // after it still get their turn.
        if (item == nullptr || !slot->activeInHierarchy() || item->lockClick || item->itemDrag ||
            MagicOwned(world, item->id) <= 0) {
            continue;
        }
        engine::GameObject* target = nullptr;
        // An id with no case here leaves target null, and its slot is skipped below.
        switch (static_cast<MagicId>(item->id)) {
            case MagicId::Bomb:
            case MagicId::Thunder:
                target = StrikeTarget(world, *battle, screenOf);
                break;
            case MagicId::CanonReload:
                target = CannonTarget(*battle);
                break;
            case MagicId::Shield:
            case MagicId::RebonRing:
            case MagicId::AttackBuff:
            case MagicId::SpeedBuff:
                target = PlantTarget(world, *battle, static_cast<MagicId>(item->id));
                break;
        }
        if (target == nullptr) {
            continue;
        }
        const engine::Vec2 to = ScreenOf(world, *target);
        // StrikeTarget has checked its monster against the screen already, but plants and cannons
        // have not been checked until here.
        if (!MagicOnScreen(world, to)) {
            continue;
        }
        Drag(world, ScreenOf(world, *slot), to);
        return true;
    }
    return false;
}

}  // namespace app
