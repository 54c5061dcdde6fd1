/*
 * Fills and reveals the bar of skill slots, and creates the bomb and thunder strikes. Init stores
 * the chosen ids, hides the slots and fills them from the shop records; Show then starts a timed
 * routine that reveals the figure and the slots, and DataChangle rewrites the owned counts. Ids
 * and slots are paired by position in skillId and SkillOj, so Init has to run before Show reveals
 * a new choice. The strikes do not depend on the slots.
 */
#include "game/skills/CrowSkill.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "game/SingleInstance.h"
#include "game/content/PrefKeys.h"
#include "game/projectiles/BulletAutoDestroy.h"
#include "game/skills/SkillItem.h"

namespace game {

namespace {

constexpr float kSkillReloadSeconds = 5.0f;
constexpr double kFigureToSlotsSeconds = 0.5;
constexpr double kBetweenSlotsSeconds = 0.3;
constexpr float kShowDelaySeconds = 0.2f;

SkillItem* SkillSlotItem(const engine::Ref<engine::GameObject>& slot) {
    return slot ? slot->GetComponent<SkillItem>() : nullptr;
}

}  // namespace

engine::Ref<CrowSkill> CrowSkill::instance;

void CrowSkill::Awake() {
    if (!RegisterSingleInstance(instance, *this)) {
        return;
    }
}

void CrowSkill::Init(const std::vector<int32_t>& _skillId) {
    skillId = _skillId;
    if (world().trace().enabled()) {
        world().trace().Emit("skills_init", {{"ids", skillId}});
    }
    // Hiding covers slots beyond the number of ids too, and comes before the data check, so a slot
    // without a skill stays hidden when ShowIE runs.
    for (const auto& slot : SkillOj) {
        if (slot) {
            slot->SetActive(false);
        }
    }
    if (!_itemsData) {
        return;
    }
    const auto& records = _itemsData->itemsShop;
    for (size_t i = 0; i < skillId.size() && i < SkillOj.size(); ++i) {
        const int32_t v = skillId[i];
        SkillItem* item = SkillSlotItem(SkillOj[i]);
        // An id serves as an index into itemsShop, so -1 or one past the end skips its slot
        // without stopping the rest.
        if (item == nullptr || v < 0 || static_cast<size_t>(v) >= records.size()) {
            continue;
        }
        const DataShop::ItemShop& record = records[static_cast<size_t>(v)];
        item->SetId(record.id);
        item->SetSprite(record.icon);
        // The text set through SetTxtprice is the number owned, not a price.
        item->SetTxtprice(std::to_string(OwnedCount(v)));
        item->SetItemDragPrefab(record.iconDrag);
        item->SetTimeReload(kSkillReloadSeconds);
    }
}

void CrowSkill::Show() {
    StartRoutine(ShowIE(kShowDelaySeconds));
}

engine::Routine CrowSkill::ShowIE(float delay) {
    co_await engine::Wait(delay);
    if (Skelo) {
        Skelo->SetActive(true);
    }
    if (world().trace().enabled()) {
        world().trace().Emit("scarecrow_show");
    }
    co_await engine::Wait(kFigureToSlotsSeconds);
    for (size_t i = 0; i < skillId.size(); ++i) {
        // The wait also runs for an id without a slot. Counted from Show, slot i appears after
        // about 0.2 + 0.5 + 0.3 * (i + 1) seconds: slot 0 at 1.0, slot 2 at 1.6.
        co_await engine::Wait(kBetweenSlotsSeconds);
        if (i < SkillOj.size() && SkillOj[i]) {
            SkillOj[i]->SetActive(true);
            if (world().trace().enabled()) {
                world().trace().Emit("scarecrow_show", {{"slot", i}, {"id", skillId[i]}});
            }
        }
    }
}

void CrowSkill::Hiden() {
    if (Skelo) {
        // Only the figure is hidden; the slots are left as they are.
        Skelo->SetActive(false);
    }
}

void CrowSkill::DataChangle() {
    for (size_t i = 0; i < skillId.size() && i < SkillOj.size(); ++i) {
        if (SkillItem* item = SkillSlotItem(SkillOj[i])) {
            item->SetTxtprice(std::to_string(OwnedCount(skillId[i])));
        }
    }
}

void CrowSkill::CreateBomb(engine::Vec3 position, int row) {
    CreateStrike(BombPrefab, "bomb", position, row);
}

void CrowSkill::CreateThunder(engine::Vec3 position, int row) {
    CreateStrike(ThunderPrefab, "thunder", position, row);
}

void CrowSkill::CreateStrike(const engine::TemplateRef& prefab, const char* kind,
                             engine::Vec3 position, int row) {
    if (!prefab || !prefab->root) {
        return;
    }
    engine::World& w = world();
    engine::GameObject& strike = w.Instantiate(*prefab->root);
    // The caller's z is dropped, so each strike stands at depth 0.
    strike.transform().SetPosition({position.x, position.y, 0.0f});
    if (auto* effect = strike.GetComponent<BulletAutoDestroy>()) {
        // The row is set before SetActive, so that a strike from an inactive template has its
        // order before it becomes active.
        effect->SetRowOder(row);
    }
    strike.SetActive(true);
    if (w.trace().enabled()) {
        w.trace().Emit("magic_strike",
                       {{"kind", kind}, {"row", row}, {"x", position.x}, {"y", position.y}});
    }
}

int32_t CrowSkill::OwnedCount(int32_t itemId) const {
    return world().prefs().GetInt(PlayerItemKey(itemId), kOwnedDefaultSkillBar);
}

}  // namespace game
