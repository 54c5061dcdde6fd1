#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The scarecrow and the skill bar's slots: "CrowSkill", "SkillItem", "SkillItemDrag".
void RegisterSkillTypes(engine::TypeRegistry& types);

}  // namespace game
