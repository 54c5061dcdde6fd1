#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The row of a battlefield object and the draw order of its pictures, figure and particles.
// Every object on the field carries one; game logic compares rows through Row(). An object in
// row r draws at base(r) + addOderByType, so lower rows (nearer the viewer) cover higher ones.
// A row outside 0 to 4 leaves every sorting order as it is.
class BaseOder final : public engine::Component {
  public:
    int32_t minOderRow1 = 5;  // sorting base of row 0
    int32_t minOderRow2 = 15;
    int32_t minOderRow3 = 25;
    int32_t minOderRow4 = 35;
    int32_t minOderRow5 = 45;  // sorting base of row 4
    int32_t addOderByType = 2;
    bool setOder = true;  // whether a change of row also re-sorts the figure
    int32_t row = 0;

    int32_t Row() const { return row; }
    // Stores the row and, when setOder is set, re-sorts the figure.
    void SetRow(int32_t value);

    // The first picture renderer of the object (its own, else the first below it).
    void ImageOderByRow(int _row);
    // The first figure renderer of the object (its own, else the first below it).
    void SkeloOderByRow(int _row);
    void TempSkeloOderByRow(int _row);
    // The first picture renderer, then every particle renderer.
    void SetBulletOderByRow(int _row);
    // Every particle renderer of the object and below it.
    void SetParticleRowOder(int _row);
    // Gives row to every BaseOder in the hierarchy below tran, tran first, depth-first.
    void FindChildSetRow(engine::Transform& tran, int row);

  private:
    void setOderAll(int oder);
    // The sorting order for a row, or -1 for a row outside 0 to 4.
    int OrderForRow(int r) const;
};

// The row of the object's BaseOder; 0 for an object without one.
int RowOf(const engine::GameObject& object);

}  // namespace game
