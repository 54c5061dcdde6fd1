#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The pre-battle table and its cards and slots: "PlantAndSkill", "PlantItem", "MagicItem",
// "ItemPlantSeleted", "MagicItemSelected".
// Also registers the screens around the battle (RegisterMenuScreenTypes).
void RegisterMenuTypes(engine::TypeRegistry& types);

// The loading screen, the home screen and its dialogs, the level select, the shop and the gift
// box.
void RegisterMenuScreenTypes(engine::TypeRegistry& types);

}  // namespace game
