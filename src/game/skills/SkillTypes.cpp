/*
 * Describes three component classes to the engine's type registry, pairing each string name with a
 * pointer to the member it stands for.
 */
#include "game/skills/SkillTypes.h"

#include "engine/data/Reflect.h"
#include "game/skills/CrowSkill.h"
#include "game/skills/SkillItem.h"
#include "game/skills/SkillItemDrag.h"

namespace game {

// The quoted names are plain strings that the compiler doesn't check against the members, so
// renaming a member in C++ leaves its registered name as it was until the string is edited too.
void RegisterSkillTypes(engine::TypeRegistry& types) {
    // What the scarecrow sets is registered too, so that copies of a filled slot keep it.
    types.Component<SkillItem>("SkillItem")
        .Field("icon", &SkillItem::icon)
        .Field("price", &SkillItem::price)
        .Field("Lock", &SkillItem::Lock)
        .Field("id", &SkillItem::id)
        .Field("has", &SkillItem::has)
        .Field("sprite", &SkillItem::sprite)
        .Field("txtprice", &SkillItem::txtprice)
        .Field("itemDragPrefab", &SkillItem::itemDragPrefab)
        .Field("timeReload", &SkillItem::timeReload)
        .Field("emptyLook", &SkillItem::emptyLook);

    // The private normalScales_ list is not registered, while targetObject and tempsObject are.
    // The id and row entries point at the fields themselves, so access through them bypasses SetId
    // and SetRow.
    types.Component<SkillItemDrag>("SkillItemDrag")
        .Field("targetObject", &SkillItemDrag::targetObject)
        .Field("tempsObject", &SkillItemDrag::tempsObject)
        .Field("id", &SkillItemDrag::id)
        .Field("row", &SkillItemDrag::row)
        .Method("SetOder", &SkillItemDrag::SetOder);

    // Spellings such as "Hiden" and "DataChangle" are the registered names, so a lookup must use
    // them exactly.
    types.Component<CrowSkill>("CrowSkill")
        .Field("SkillOj", &CrowSkill::SkillOj)
        .Field("Skelo", &CrowSkill::Skelo)
        .Field("BombPrefab", &CrowSkill::BombPrefab)
        .Field("ThunderPrefab", &CrowSkill::ThunderPrefab)
        .Field("_itemsData", &CrowSkill::_itemsData)
        .Method("Show", &CrowSkill::Show)
        .Method("Hiden", &CrowSkill::Hiden)
        .Method("DataChangle", &CrowSkill::DataChangle)
        .Method("CreateBuffSeld", &CrowSkill::CreateBuffSeld)
        .Method("CreateRingRebon", &CrowSkill::CreateRingRebon)
        .Method("BuffAttack", &CrowSkill::BuffAttack)
        .Method("BuffSpeek", &CrowSkill::BuffSpeek);
}

}  // namespace game
