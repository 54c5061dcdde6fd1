/*
 * Registers ItemDrag with the type registry, with its target, template, preview and cell list as
 * named fields and SetOder as a method callable by name.
 */
#include "game/grid/PlantingTypes.h"

#include "engine/data/Reflect.h"
#include "game/grid/ItemDrag.h"

namespace game {

void RegisterPlantingTypes(engine::TypeRegistry& types) {
    types.Component<ItemDrag>("ItemDrag")
        .Field("cellTarget", &ItemDrag::cellTarget)
        .Field("tempInCellPref", &ItemDrag::tempInCellPref)
        .Field("tempInCell", &ItemDrag::tempInCell)
        .Field("cellTargetList", &ItemDrag::cellTargetList)
        .Method("SetOder", &ItemDrag::SetOder);
}

}  // namespace game
