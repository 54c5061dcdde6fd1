#pragma once

namespace engine {
class Assets;
}

namespace game {

// What the bosses need of the content, checked with all content: a walker boss's weapon must
// strike the plants it stops at, or it would stand swinging at nothing and never walk on.
void RegisterBossContentRules(engine::Assets& assets);

}  // namespace game
