#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/Assets.h"
#include "game/projectiles/BulletStyle.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// A simpler projectile for templates that want one: a Basic one flies straight on, and on
// touching anything on the monsters' layer, whatever its row, it leaves its impact and goes.
// It hands the impact no damage; its row reaches the impact and its trail by "SetOderByRow".
class BulletMove : public engine::Component {
  public:
    // Sorting bases of rows 0 to 4 for the projectile's picture.
    static constexpr int32_t kPictureOrders[5] = {5, 10, 15, 20, 25};

    engine::TemplateRef softExplosion;
    engine::Ref<engine::GameObject> missleSoft;  // the trail; told the row
    engine::Ref<engine::GameObject> image;       // the picture sorted by row
    Style style = Style::Basic;
    StateBullet state = StateBullet::None;
    int32_t oderDelta = 0;                         // added to the picture's row order
    float speed = 0.0f;                            // world units per second
    engine::Ref<engine::GameObject> expoPosition;  // where the impact appears

    int32_t Row() const { return row; }
    // Stores the row and tells the trail.
    void SetRow(int32_t value);
    // Receiver of "SetOderByRow": the row, then for rows 0 to 4 the picture's sorting order.
    void SetOderByRow(int _row);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    engine::Vec2 huong{1.0f, 0.0f};
    int32_t row = 0;
    bool tellingRow_ = false;  // a trail that leads back here is told only once
};

}  // namespace game
