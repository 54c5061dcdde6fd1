#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// Small pieces the menu screens share.

// Opens or closes a dialog or panel through the boolean "show" of its animator (traced as
// "panel"). A missing object does nothing.
void ShowMenuPanel(engine::GameObject* panel, bool shown);
// Fires a trigger of the object's animator. A missing object or animator does nothing.
void FireMenuTrigger(engine::GameObject* object, const std::string& trigger);
// Writes the text element of the object's child 0 (a gold bar, a level number).
void SetChildZeroText(engine::GameObject* object, std::string_view text);
// The press effect of the sound player, where the pointer touched.
void MenuPressEffect();
// Loads a scene by name at the end of the frame, traced as "scene_request".
void RequestScene(engine::World& world, std::string_view name);

}  // namespace game
