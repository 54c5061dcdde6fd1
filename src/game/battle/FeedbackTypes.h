#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The battle's feedback on the head-up display: the boss banner and health bar, the speed button.
void RegisterFeedbackTypes(engine::TypeRegistry& types);

}  // namespace game
