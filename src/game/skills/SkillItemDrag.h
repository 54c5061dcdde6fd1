#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// The drag object of a magic item: it follows the pointer and keeps, through its trigger
// collider, the objects it touches that the item can act on (plants, cannons or monsters, by the
// item's layer). The latest touched one still under it is the target and is shown enlarged.
class SkillItemDrag : public engine::Component {
  public:
    static constexpr float kHighlight = 1.1f;

    engine::Ref<engine::GameObject> targetObject;              // the current target, or none
    std::vector<engine::Ref<engine::GameObject>> tempsObject;  // touched, in contact order
    int32_t id = 0;                                            // the magic id, set by the slot
    int32_t row = 0;

    int32_t Id() const { return id; }
    void SetId(int32_t v) { id = v; }
    int32_t Row() const { return row; }
    void SetRow(int32_t v) { row = v; }

    // The draw order of the drag object's animated figure.
    void SetOder(int oder);

    // A touched object of the item's layer goes to the end of the list and becomes the enlarged
    // target; every other listed object is back at its normal size.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // A left object is back at its normal size; the latest listed one becomes the target, not
    // enlarged.
    void OnTriggerExit2D(engine::Collider2D& other) override;
    // Whatever it enlarged is back at its normal size when the drag object goes.
    void OnDisable() override;

  private:
    // The layer whose objects this item acts on, or -1 for none.
    int TargetLayer() const;
    // Remembers the object's size before any highlight.
    void NoteNormalScale(engine::GameObject& object);
    void SetNormal(engine::GameObject& object) const;
    void SetHighlighted(engine::GameObject& object) const;
    void ListedBackToNormal() const;

    struct NormalScale {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 scale;
    };
    std::vector<NormalScale> normalScales_;
};

}  // namespace game
