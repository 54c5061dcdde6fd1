#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Assets.h"
#include "game/content/DataShop.h"

namespace engine {
class GameObject;
}

namespace game {

// The scarecrow beside the skill bar, the battle's single instance for magic: it fills the bar's
// slots with the magic items chosen before the battle, shows itself and the slots one after
// another, refreshes the owned counts after every cast, and makes the bombs and lightning strikes
// of those casts.
class CrowSkill : public engine::Component {
  public:
    static engine::Ref<CrowSkill> instance;

    // Set with the scene.
    std::vector<engine::Ref<engine::GameObject>> SkillOj;  // the bar's slots, each a SkillItem
    engine::Ref<engine::GameObject> Skelo;                 // the scarecrow's figure
    engine::TemplateRef BombPrefab;
    engine::TemplateRef ThunderPrefab;
    engine::AssetRef<DataShop> _itemsData;  // sorted by id by the pre-battle table

    std::vector<int32_t> skillId;  // the chosen magic ids, in bar order

    const engine::AssetRef<DataShop>& ItemsData() const { return _itemsData; }
    void SetItemsData(const engine::AssetRef<DataShop>& v) { _itemsData = v; }

    void Awake() override;

    // Fills slot i with the magic item _skillId[i]; every slot stays hidden until Show.
    void Init(const std::vector<int32_t>& _skillId);
    // Shows the figure 0.2 s later, then each filled slot 0.3 s after the one before.
    void Show();
    void Hiden();
    // Every slot's count label read again from the stored owned counts.
    void DataChangle();
    // A copy of the bomb (or lightning) at the point, on the ground, for the row whose monsters it
    // can hurt and whose draw order it takes.
    void CreateBomb(engine::Vec3 position, int row);
    void CreateThunder(engine::Vec3 position, int row);

    // The plant-side magic acts on the plant itself; these hooks do nothing.
    void CreateBuffSeld() {}
    void CreateRingRebon() {}
    void BuffAttack() {}
    void BuffSpeek() {}

  private:
    engine::Routine ShowIE(float delay);
    int32_t OwnedCount(int32_t itemId) const;
    void CreateStrike(const engine::TemplateRef& prefab, const char* kind, engine::Vec3 position,
                      int row);
};

}  // namespace game
