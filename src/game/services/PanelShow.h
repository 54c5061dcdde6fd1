#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// Opens or closes a panel of the battle through the boolean "show" of its animator. Traced as
// "panel" {name, shown}. A missing panel does nothing.
void ShowPanel(engine::GameObject* panel, std::string_view name, bool shown);

}  // namespace game
