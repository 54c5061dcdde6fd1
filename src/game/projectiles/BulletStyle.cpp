/*
 * Maps a projectile style to its fixed name, giving "Unknown" for a number outside the four
 * enumerators.
 */
#include "game/projectiles/BulletStyle.h"

namespace game {

const char* StyleName(Style style) {
    switch (style) {
        case Style::Basic:
            return "Basic";
        case Style::Link:
            return "Link";
        case Style::Canon:
            return "Canon";
        case Style::Laze:
            return "Laze";
    }
    return "Unknown";
}

}  // namespace game
