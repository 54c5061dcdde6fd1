/*
 * Tells the type registry how the content tables map to C++ records, and checks plants and magic
 * items as they load. RegisterContentTypes ties each JSON member name to a field. The plant and
 * item records carry an AfterLoad step that judges one record alone, while their tables carry one
 * that compares the ids of the whole list. Failures go through the LoadContext, which is first
 * moved to the member at fault so that the message has its place. Levels, monsters and texts have
 * no such step and are judged by the rules in ContentRules.cpp.
 */
#include "game/content/ContentTypes.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"
#include "game/content/DataLevel.h"
#include "game/content/DataMonter.h"
#include "game/content/DataPlants.h"
#include "game/content/DataShop.h"
#include "game/content/MutilLangue.h"

namespace game {

namespace {

// A plant's template must carry a plant kind: a component registered as derived from BasePlant
// (BasePlant alone does nothing). Without one the plant is paid for and stands inert.
void CheckPlantPrefabHasAKind(const DataPlants::Plant& plant, engine::LoadContext& ctx) {
    // Without a registered BasePlant or a template there is nothing to judge here. An empty
    // template is reported later by CheckPlants, with the content as a whole.
    const engine::TypeInfo* base = ctx.types().Find("BasePlant");
    if (base == nullptr || !plant.PlantPrefab || !plant.PlantPrefab->root) {
        return;
    }
    for (const auto& component : plant.PlantPrefab->root->components()) {
        const engine::TypeInfo* type = component->type();
        // IsA also holds for the type itself, so BasePlant has to be ruled out by name. One
        // derived component is enough, whatever else the root carries.
        if (type != nullptr && type != base && type->IsA(*base)) {
            return;
        }
    }
    ctx.InMember("PlantPrefab", [&] {
        ctx.Fail("the plant template " + plant.PlantPrefab.path() +
                 " has no plant behaviour on its root (a plant kind such as ArcherFlower or "
                 "SunShine)");
    });
}

// A price is paid by taking it away: a negative one would give sun for every plant placed, or
// gold for every magic item bought.
void CheckPriceNotNegative(int32_t price, const char* member, const char* paidIn,
                           engine::LoadContext& ctx) {
    // Fails only when the record itself writes the member, since otherwise there is no place in
    // the JSON to point at. A price of 0 passes.
    if (price >= 0 || !ctx.value().contains(member)) {
        return;
    }
    ctx.InMember(member, [&] {
        ctx.Fail(std::string(member) + " " + std::to_string(price) +
                 " is a negative price: paying it would add " + paidIn);
    });
}

void CheckPlantRecord(DataPlants::Plant& plant, engine::LoadContext& ctx) {
    CheckPlantPrefabHasAKind(plant, ctx);
    CheckPriceNotNegative(plant.price, "price", "sun", ctx);
}

// The field `gia` is the price of a magic item, paid in gold.
void CheckItemRecord(DataShop::ItemShop& item, engine::LoadContext& ctx) {
    CheckPriceNotNegative(item.gia, "gia", "gold", ctx);
}

// Ids must be exactly 0, 1, ..., count - 1 in any order, since an id is used as the position of
// its record once the table is sorted. Reports the first record that breaks this.
template <class Record>
void CheckIdsArePositions(const std::vector<Record>& records, const char* member, const char* what,
                          engine::LoadContext& ctx) {
    // One flag for each position. Ids 2, 0, 1 set all three and pass; 0, 1, 3 fails because 3 is
    // outside 0 to 2; 0, 1, 1 fails on the repeat. Gaps need no test of their own: as many ids as
    // positions, all in range and none repeated, must fill every position.
    std::vector<bool> seen(records.size(), false);
    for (size_t i = 0; i < records.size(); ++i) {
        const int32_t id = records[i].id;
        std::string problem;
        // This test comes first because it keeps the index into `seen` within bounds. The sign is
        // tested before the cast for the same reason.
        if (id < 0 || static_cast<size_t>(id) >= records.size()) {
            problem = "id " + std::to_string(id) + " is outside 0 to " +
                      std::to_string(static_cast<int>(records.size()) - 1);
        } else if (seen[id]) {
            problem = "id " + std::to_string(id) + " is used twice";
        } else {
            seen[id] = true;
            // A good id goes on to the next record, so the code below runs only with a problem
            // text set.
            continue;
        }
        // Enters the list and then the element, so the failure is placed at the record with the
        // bad id rather than at the table.
        ctx.InMember(member, [&] {
            ctx.InElement(i, [&] {
                ctx.Fail(problem + ": " + what + " ids must be 0, 1, ... without gaps or repeats");
            });
        });
    }
}

}  // namespace

// The strings are the member names used in the JSON tables. Changing one means changing the
// content with it, and a field left out here is not read from the table.
void RegisterContentTypes(engine::TypeRegistry& types) {
    types.Record<DataLevel::Swamp>("DataLevel.Swamp")
        .Field("monterId", &DataLevel::Swamp::monterId)
        .Field("lastTime", &DataLevel::Swamp::lastTime);
    types.Record<DataLevel::Level>("DataLevel.Level")
        .Field("id", &DataLevel::Level::id)
        .Field("NumberRow", &DataLevel::Level::NumberRow)
        .Field("defaultMonter", &DataLevel::Level::defaultMonter)
        .Field("listSwamp", &DataLevel::Level::listSwamp);
    types.Record<DataLevel>("DataLevel").Field("levels", &DataLevel::levels);

    // CheckMonsters switches on these same two values. A new kind needs an entry here and a case
    // there, or its records are reported as having an unknown type.
    types.Enum<DataMonter::Type>("DataMonter.Type", {{"Monter", 0}, {"Boss", 1}});
    // Whether the prefab suits the type is not judged at this point; CheckMonsters does that for
    // the whole table.
    types.Record<DataMonter::Monter>("DataMonter.Monter")
        .Field("name", &DataMonter::Monter::name)
        .Field("id", &DataMonter::Monter::id)
        .Field("type", &DataMonter::Monter::type)
        .Field("info", &DataMonter::Monter::info)
        .Field("healthBasic", &DataMonter::Monter::healthBasic)
        .Field("damageBasic", &DataMonter::Monter::damageBasic)
        .Field("delayAttack", &DataMonter::Monter::delayAttack)
        .Field("speedBasic", &DataMonter::Monter::speedBasic)
        .Field("prefab", &DataMonter::Monter::prefab);
    types.Record<DataMonter>("DataMonter").Field("monters", &DataMonter::monters);

    using Plant = DataPlants::Plant;
    // CheckPlantRecord reads the price and PlantPrefab, so it is attached as a step after loading,
    // when the fields are filled.
    types.Record<Plant>("DataPlants.Plant")
        .Field("name", &Plant::name)
        .Field("id", &Plant::id)
        .Field("health", &Plant::health)
        .Field("damage", &Plant::damage)
        .Field("delay", &Plant::delay)
        .Field("info", &Plant::info)
        .Field("powerInfo", &Plant::powerInfo)
        .Field("soulInfo", &Plant::soulInfo)
        .Field("price", &Plant::price)
        .Field("levelUnlock", &Plant::levelUnlock)
        .Field("icon", &Plant::icon)
        .Field("imageInfo", &Plant::imageInfo)
        .Field("iconLock", &Plant::iconLock)
        .Field("iconSelected", &Plant::iconSelected)
        .Field("plant", &Plant::plant)
        .Field("PlantTemp", &Plant::PlantTemp)
        .Field("PlantPrefab", &Plant::PlantPrefab)
        .AfterLoad(CheckPlantRecord);
    // Ids can be compared only once the whole list is there, so this check belongs to the table
    // and not to the plant record.
    types.Record<DataPlants>("DataPlants")
        .Field("plants", &DataPlants::plants)
        .AfterLoad([](DataPlants& table, engine::LoadContext& ctx) {
            CheckIdsArePositions(table.plants, "plants", "plant", ctx);
        });

    using Item = DataShop::ItemShop;
    // The price is checked here as the record loads, but iconDrag is not: CheckItems looks at its
    // template later.
    types.Record<Item>("DataShop.ItemShop")
        .Field("name", &Item::name)
        .Field("id", &Item::id)
        .Field("noidung", &Item::noidung)
        .Field("gia", &Item::gia)
        .Field("icon", &Item::icon)
        .Field("iconDrag", &Item::iconDrag)
        .Field("itemShop", &Item::itemShop)
        .AfterLoad(CheckItemRecord);
    // Magic items follow the same id rule as plants: three items need the ids 0, 1 and 2, in any
    // order.
    types.Record<DataShop>("DataShop")
        .Field("itemsShop", &DataShop::itemsShop)
        .AfterLoad([](DataShop& table, engine::LoadContext& ctx) {
            CheckIdsArePositions(table.itemsShop, "itemsShop", "magic item", ctx);
        });

    // A key that clashes with the saved progress still loads; CheckTexts reports it afterwards.
    types.Record<MutilLangue::Lang>("MutilLangue.Lang")
        .Field("key", &MutilLangue::Lang::key)
        .Field("enLang", &MutilLangue::Lang::enLang)
        .Field("vnLang", &MutilLangue::Lang::vnLang);
    types.Record<MutilLangue>("MutilLangue").Field("langs", &MutilLangue::langs);
}

}  // namespace game
