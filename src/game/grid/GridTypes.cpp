/*
 * Describes the grid components Cell, BaseOder and GamePlantItem to the engine's type registry,
 * binding text names to their members.
 */
#include "game/grid/GridTypes.h"

#include "engine/data/Reflect.h"
#include "game/grid/BaseOder.h"
#include "game/grid/Cell.h"
#include "game/grid/GamePlantItem.h"

namespace game {

void RegisterGridTypes(engine::TypeRegistry& types) {
    // These numbers repeat the values of Cell::ObjectType by hand, so a change to the enum has to
    // be made here as well.
    types.Enum<Cell::ObjectType>("Cell.ObjectType", {{"NONE", 0}, {"Cell", 1}, {"Plant", 2}});
    types.Component<Cell>("Cell")
        .Field("id", &Cell::id)
        .Field("row", &Cell::row)
        .Field("colum", &Cell::colum)
        .Field("type", &Cell::type)
        .Field("hasPlant", &Cell::hasPlant);

    // The row is bound as a plain member, not through SetRow, whose re-sorting belongs to the
    // setter. SetRow and FindChildSetRow are not registered; the methods listed each take a row
    // number.
    types.Component<BaseOder>("BaseOder")
        .Field("minOderRow1", &BaseOder::minOderRow1)
        .Field("minOderRow2", &BaseOder::minOderRow2)
        .Field("minOderRow3", &BaseOder::minOderRow3)
        .Field("minOderRow4", &BaseOder::minOderRow4)
        .Field("minOderRow5", &BaseOder::minOderRow5)
        .Field("addOderByType", &BaseOder::addOderByType)
        .Field("setOder", &BaseOder::setOder)
        .Field("row", &BaseOder::row)
        .Method("ImageOderByRow", &BaseOder::ImageOderByRow)
        .Method("SkeloOderByRow", &BaseOder::SkeloOderByRow)
        .Method("TempSkeloOderByRow", &BaseOder::TempSkeloOderByRow)
        .Method("SetBulletOderByRow", &BaseOder::SetBulletOderByRow)
        .Method("SetParticleRowOder", &BaseOder::SetParticleRowOder);

    // Besides the references set with the template, this includes state the card fills while
    // running, such as obj and plantData. The pointer id of the current drag is private and stays
    // out.
    types.Component<GamePlantItem>("GamePlantItem")
        .Field("icon", &GamePlantItem::icon)
        .Field("price", &GamePlantItem::price)
        .Field("id", &GamePlantItem::id)
        .Field("has", &GamePlantItem::has)
        .Field("sprite", &GamePlantItem::sprite)
        .Field("txtprice", &GamePlantItem::txtprice)
        .Field("target", &GamePlantItem::target)
        .Field("temp", &GamePlantItem::temp)
        .Field("plantPref", &GamePlantItem::plantPref)
        .Field("obj", &GamePlantItem::obj)
        .Field("plantData", &GamePlantItem::plantData)
        .Field("unpaidLook", &GamePlantItem::unpaidLook);
}

}  // namespace game
