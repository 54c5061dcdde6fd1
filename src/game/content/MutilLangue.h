#pragma once

#include <string>
#include <vector>

namespace game {

// The translated texts: each key with its English and Vietnamese text.
struct MutilLangue {
    struct Lang {
        std::string key;
        std::string enLang;
        std::string vnLang;
    };
    std::vector<Lang> langs;
};

}  // namespace game
