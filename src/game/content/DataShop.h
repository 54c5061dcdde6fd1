#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/render/Picture.h"

namespace game {

// The magic items that the shop sells and the scarecrow casts. An item's id is its position in
// the table once it is sorted by id, and ends its preference keys.
struct DataShop {
    struct ItemShop {
        std::string name;  // shown as it is, not translated
        int32_t id = 0;
        std::string noidung;  // translation key of the description
        int32_t gia = 0;      // price in gold
        engine::PictureRef icon;
        engine::TemplateRef iconDrag;  // the ghost dragged from the skill bar
        engine::TemplateRef itemShop;  // the large display in the shop
    };
    std::vector<ItemShop> itemsShop;
};

}  // namespace game
