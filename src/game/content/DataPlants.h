#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/render/Picture.h"

namespace game {

// The plants. A plant's id is its position in the table once it is sorted by id.
struct DataPlants {
    struct Plant {
        std::string name;  // translation key of the plant's name
        int32_t id = 0;
        int32_t health = 0;
        int32_t damage = 0;
        float delay = 0.0f;
        std::string info;
        std::string powerInfo;
        std::string soulInfo;
        int32_t price = 0;
        int32_t levelUnlock = 0;
        engine::PictureRef icon;
        engine::PictureRef imageInfo;
        engine::PictureRef iconLock;
        engine::PictureRef iconSelected;
        engine::TemplateRef plant;        // the drag ghost
        engine::TemplateRef PlantTemp;    // the cell preview
        engine::TemplateRef PlantPrefab;  // the plant itself
    };
    std::vector<Plant> plants;
};

}  // namespace game
