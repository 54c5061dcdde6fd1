#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "game/content/DataPlants.h"
#include "game/content/DataShop.h"

namespace engine {
class GameObject;
}

namespace game {

// The pre-battle table of the battle scene: the player chooses five plants and up to three owned
// magic items, may read a plant's description, may open the shop, and presses play, which hands
// both id lists, in the order of choice, to the battle controller.
class PlantAndSkill final : public engine::Component {
  public:
    // Set with the scene.
    engine::Ref<engine::GameObject> shops;  // the shop panel; animator bool "show"
    engine::Ref<engine::GameObject>
        ScareCrow;  // the scarecrow beside the table; animator bool "show"
    engine::Ref<engine::GameObject> infoPlant;  // an image on itself, texts in its children 0 to 3
    engine::Ref<engine::GameObject> plantsTable;
    engine::TemplateRef PlantItemPreb;  // a PlantItem and a Button
    engine::Ref<engine::GameObject> ItemBar;
    engine::TemplateRef ItemBarPref;  // a MagicItem and a Button
    engine::Ref<engine::GameObject> PlayButton;
    // Set with the scene, may be none: the request to choose, shown until five plants are chosen
    // (where the play button then shows).
    engine::Ref<engine::GameObject> chooseHint;
    engine::AssetRef<DataPlants> _dataPlants;
    engine::AssetRef<DataShop> _itemsData;

    std::vector<engine::Ref<engine::GameObject>> plants;  // the plant cards, by id
    std::vector<engine::Ref<engine::GameObject>> items;   // the magic cards, by id
    // Set with the scene: five slots, left to right; three slots, each with an animator.
    std::vector<engine::Ref<engine::GameObject>> plantsSeletedBar;
    std::vector<engine::Ref<engine::GameObject>> magicSelectedGroup;

    std::vector<int32_t> listSeleted;        // chosen plant ids, in the order of choice
    std::vector<int32_t> listMagicSelected;  // chosen magic ids, in the order of choice
    int32_t maxSeleted = 0;
    int32_t maxMagicSelected = 0;

    void Start() override;

    // Bound to buttons of the scene.
    void ShowShop();
    void HidenShop();
    void PlayClick();

  private:
    void initUI();
    void ItemTableClick(int id);
    void AddSelectedItem(int id);
    void RemoveSelectedItem(int id);
    void ReloadSelected();
    void SetInfoPlant(int id);
    void ItemBarClick(int id);
    void AddMagicItem(int id);
    void RemoveMagicItem(int id);
    void ReloadMagicSelected();
    void updateUI();

    void BuildPlantCards();
    void BuildMagicCards();
    void PressEffect() const;
    int32_t OwnedCount(int32_t itemId) const;
    const DataPlants::Plant* PlantAt(int id) const;
    const DataShop::ItemShop* ItemAt(int id) const;
};

}  // namespace game
