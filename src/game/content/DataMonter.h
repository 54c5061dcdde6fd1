/*
 * Plain data for the monster table, filled through the field names registered in ContentTypes.cpp;
 * a record's type decides which behaviour ContentRules.cpp demands on the root of its prefab.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Assets.h"

namespace game {

// The monsters, addressed by position (a wave entry's monterId).
struct DataMonter {
    enum class Type : int32_t { Monter = 0, Boss = 1 };
    struct Monter {
        std::string name;
        int32_t id = 0;
        Type type = Type::Monter;
        std::string info;
        int32_t healthBasic = 0;
        int32_t damageBasic = 0;
        float delayAttack = 0.0f;
        float speedBasic = 0.0f;
        engine::TemplateRef prefab;
    };
    std::vector<Monter> monters;
};

}  // namespace game
