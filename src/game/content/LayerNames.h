#pragma once

namespace game {

// The two sides of a battle by name: each is a layer of the content's layer table and the tag of
// the objects on it (the plants; the monsters and bosses).
inline constexpr const char* kPlantsLayer = "Plants";
inline constexpr const char* kZombiesLayer = "Zombies";

}  // namespace game
