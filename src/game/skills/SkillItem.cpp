/*
 * Turns a drag out of a slot into a cast. OnBeginDrag reads the owned count and creates the drag
 * object, OnDrag moves it, and OnEndDrag hands the target recorded on it to Cast. Cast picks a
 * helper by id for plants, cannons or strikes, and an accepted target leads to CastItem, which
 * lowers the stored count, has the scarecrow refresh the slots and starts the reload countdown.
 * itemDrag and dragPointer_ tie the events to one pointer, while lockClick blocks casts during the
 * reload.
 */
#include "game/skills/SkillItem.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/PrefKeys.h"
#include "game/grid/BaseOder.h"
#include "game/monsters/MonterBase.h"
#include "game/plants/BasePlant.h"
#include "game/plants/CannonSoul.h"
#include "game/plants/HealPlants.h"
#include "game/skills/CrowSkill.h"
#include "game/skills/MagicId.h"
#include "game/skills/SkillItemDrag.h"

namespace game {

namespace {

constexpr float kSkillFirstTick = 0.1f;
constexpr float kSkillTicks = 100.0f;  // steps of the countdown over the reload time

CrowSkill* Scarecrow() {
    return CrowSkill::instance.get();
}

}  // namespace

void SkillItem::SetSprite(const engine::PictureRef& v) {
    sprite = v;
    if (icon) {
        icon->picture = v;
    }
}

void SkillItem::SetTxtprice(const std::string& v) {
    txtprice = v;
    if (price) {
        price->text = v;
    }
    // The count shown has just changed (the slot filled, an item cast): so may the look.
    ShowOwned();
}

void SkillItem::ShowOwned() {
    // Reads the store rather than count, which is only brought up to date when a drag begins.
    if (emptyLook) {
        emptyLook->SetActive(world().prefs().GetInt(PlayerItemKey(id), kOwnedDefaultSkillBar) <= 0);
    }
}

void SkillItem::OnPointerDown(const engine::PointerEvent& /*event*/) {}

void SkillItem::OnBeginDrag(const engine::PointerEvent& event) {
    if (itemDrag) {
        return;  // another finger already drags this slot
    }
    // This reading serves the whole drag: OnEndDrag tests it and CastItem subtracts from it.
    count = world().prefs().GetInt(PlayerItemKey(id), kOwnedDefaultSkillBar);
    if (count <= 0 || lockClick) {
        Refused(count <= 0 ? "none owned" : "reloading");
        return;
    }
    // Logged even when tracing is off. No drag object exists after this, so the later drag events
    // return at once and nothing is used up.
    if (!itemDragPrefab || !itemDragPrefab->root) {
        world().log().Write("Magic item " + std::to_string(id) +
                            " has no drag template: it cannot be cast");
        Refused("no drag object");
        return;
    }
    const engine::Vec3 at{event.worldPosition.x, event.worldPosition.y, kDragDepth};
    engine::GameObject& drag = world().Instantiate(*itemDragPrefab->root, at, 0.0f);
    itemDrag = &drag;
    dragPointer_ = event.pointerId;
    if (auto* dragged = drag.GetComponent<SkillItemDrag>()) {
        dragged->SetId(id);
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("skill_drag", {{"id", id}, {"count", count}});
    }
}

void SkillItem::OnDrag(const engine::PointerEvent& event) {
    // Events of a second finger are ignored, so they cannot move or drop the first finger's
    // object.
    if (!itemDrag || lockClick || event.pointerId != dragPointer_) {
        return;
    }
    itemDrag->transform().SetPosition({event.worldPosition.x, event.worldPosition.y, kDragDepth});
}

void SkillItem::OnEndDrag(const engine::PointerEvent& event) {
    if (!itemDrag || event.pointerId != dragPointer_) {
        return;
    }
    // The drop point is put at depth 0; kDragDepth applies only to the drag object.
    const engine::Vec3 drop{event.worldPosition.x, event.worldPosition.y, 0.0f};
    if (count > 0 && !lockClick) {
        engine::GameObject* target = nullptr;
        if (const auto* dragged = itemDrag->GetComponent<SkillItemDrag>()) {
            target = dragged->targetObject.get();
        }
        // A target already being destroyed counts as none, so the cast is refused and the item
        // kept.
        Cast(target != nullptr && !target->destroying() ? target : nullptr, drop);
    }
    // Runs after a refused cast as well, since the drag object never outlives the release. It must
    // follow Cast, because the target was read from that object.
    DropDrag();
}

void SkillItem::OnDisable() {
    DropDrag();
}

void SkillItem::Cast(engine::GameObject* target, engine::Vec3 drop) {
    if (target == nullptr) {
        Refused("no target");
        return;
    }
    // Cleared for each drop and set by CastItem, so that after the switch it tells whether
    // anything was cast.
    castThisDrop_ = false;
    switch (static_cast<MagicId>(id)) {
        case MagicId::Shield:
        case MagicId::RebonRing:
        case MagicId::AttackBuff:
        case MagicId::SpeedBuff:
            // The helper has already reported its own refusal, so returning here avoids a second
            // one.
            if (!CastOnPlant(*target)) {
                return;
            }
            break;
        case MagicId::CanonReload:
            if (!CastOnCannon(*target)) {
                return;
            }
            break;
        case MagicId::Bomb:
        case MagicId::Thunder:
            CastStrike(*target, drop);
            break;
        default:
            Refused("unknown item");
            return;
    }
    // Only a strike can get here with the flag unset: its target had neither a MonterBase nor a
    // BaseOder.
    if (!castThisDrop_) {
        Refused("target");
        return;
    }
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("skill_cast",
                   {{"id", id},
                    {"target", target->name()},
                    {"row", RowOf(*target)},
                    {"x", drop.x},
                    {"y", drop.y},
                    {"count", world().prefs().GetInt(PlayerItemKey(id), kOwnedDefaultSkillBar)}});
    }
}

bool SkillItem::CastOnPlant(engine::GameObject& target) {
    auto* health = target.GetComponent<HealPlants>();
    if (target.GetComponent<BasePlant>() == nullptr || health == nullptr) {
        Refused("target");
        return false;
    }
    // A plant in its death sequence would lose a shield or buff with itself or at its rebirth;
    // a ring dropped on it before its rebirth is decided makes it reborn.
    const bool rescue = static_cast<MagicId>(id) == MagicId::RebonRing && health->RingCanRescue();
    // A dying plant accepts nothing but the ring, and the ring only while RingCanRescue holds.
    if (health->Dying() && !rescue) {
        Refused("dying");
        return false;
    }
    CrowSkill* crow = Scarecrow();
    switch (static_cast<MagicId>(id)) {
        case MagicId::Shield:
            health->ReloadSeld();
            if (crow != nullptr) {
                crow->CreateBuffSeld();
            }
            break;
        case MagicId::RebonRing:
            health->CreateRingRebon();
            if (crow != nullptr) {
                crow->CreateRingRebon();
            }
            break;
        case MagicId::AttackBuff:
            health->BuffPower();
            if (crow != nullptr) {
                crow->BuffAttack();
            }
            break;
        case MagicId::SpeedBuff:
            health->BuffSpeed();
            if (crow != nullptr) {
                crow->BuffSpeek();
            }
            break;
        default:
            return false;
    }
    // Reached only after an effect was applied, so a refused plant costs no item and starts no
    // reload.
    CastItem();
    return true;
}

bool SkillItem::CastOnCannon(engine::GameObject& target) {
    auto* cannon = target.GetComponent<CannonSoul>();
    if (cannon == nullptr) {
        Refused("target");
        return false;
    }
    // The item is accepted only when Reloaded() is true; otherwise the refusal is traced as
    // "loaded" and the item is kept.
    if (!cannon->Reloaded()) {
        Refused("loaded");
        return false;
    }
    cannon->ReloadCanon();
    CastItem();
    return true;
}

void SkillItem::CastStrike(engine::GameObject& target, engine::Vec3 drop) {
    CrowSkill* crow = Scarecrow();
    const bool bomb = static_cast<MagicId>(id) == MagicId::Bomb;
    const auto strike = [&](int row) {
        if (crow != nullptr) {
            if (bomb) {
                crow->CreateBomb(drop, row);
            } else {
                crow->CreateThunder(drop, row);
            }
        }
        CastItem();
    };
    // A monster's root carries both and so takes two; a boss or a body part takes one.
    if (target.GetComponent<MonterBase>() != nullptr) {
        strike(RowOf(target));
    }
    // A target with both components is struck twice at the same point but costs one item: with
    // count 3, both calls store 2.
    if (target.GetComponent<BaseOder>() != nullptr) {
        strike(RowOf(target));
    }
}

void SkillItem::CastItem() {
    castThisDrop_ = true;
    if (count <= 0) {
        return;
    }
    // A second call in the same drop stores the same value: count is not read again.
    world().prefs().SetInt(PlayerItemKey(id), count - 1);
    if (CrowSkill* crow = Scarecrow()) {
        crow->DataChangle();
    }
    DelayLock();
}

void SkillItem::DelayLock() {
    // The second strike of one drop finds the slot locked and returns, so a single countdown runs.
    if (lockClick) {
        return;
    }
    // A reload of 20 s gives steps of 0.2 s.
    time = timeReload / kSkillTicks;
    cur = timeReload;
    lockClick = true;
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("skill_lock", {{"id", id}, {"seconds", timeReload}});
    }
    StartRoutine(DelayUI(kSkillFirstTick));
}

engine::Routine SkillItem::DelayUI(float delay) {
    // Scaled time: a paused battle holds the countdown.
    co_await engine::Wait(delay);
    // Each pass subtracts the wait just finished. For 20 s, the first 0.1 s leaves 19.9 and a fill
    // of 0.995, and the next 0.2 s leaves 19.7. One more step is waited after cur reaches zero or
    // less, then the slot unlocks. With a reload of 0 the loop is skipped and the lock lasts just
    // the first tick.
    while (cur > 0.0f) {
        cur -= delay;
        if (Lock) {
            // SetTimeReload can change the divisor during a countdown, so zero is tested on each
            // pass.
            Lock->fillAmount = timeReload > 0.0f ? cur / timeReload : 0.0f;
        }
        delay = time;
        co_await engine::Wait(delay);
    }
    lockClick = false;
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("skill_unlock", {{"id", id}});
    }
}

void SkillItem::DropDrag() {
    engine::GameObject* drag = itemDrag.get();
    // The reference is cleared before Destroy, so the slot no longer points at the object being
    // destroyed. With no drag under way the call does nothing.
    itemDrag.Reset();
    if (drag != nullptr) {
        world().Destroy(*drag);
    }
}

void SkillItem::Refused(const char* reason) const {
    // A refusal changes no state and leaves a record only when tracing is on.
    if (engine::Trace& trace = world().trace(); trace.enabled()) {
        trace.Emit("skill_refused", {{"id", id}, {"reason", reason}});
    }
}

}  // namespace game
