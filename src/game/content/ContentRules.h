#pragma once

namespace engine {
class Assets;
}

namespace game {

// What the game needs of its content as a whole, checked with all content: the files it opens by
// name, references between the tables (wave entries to monsters, templates to the behaviour
// their record names), and values a battle cannot be played with.
void RegisterContentRules(engine::Assets& assets);

}  // namespace game
