#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The pre-battle table and its cards and slots: "PlantAndSkill", "PlantItem", "MagicItem",
// "ItemPlantSeleted", "MagicItemSelected".
void RegisterMenuTypes(engine::TypeRegistry& types);

}  // namespace game
