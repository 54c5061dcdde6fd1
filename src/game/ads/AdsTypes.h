#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The ads controller.
void RegisterAdsTypes(engine::TypeRegistry& types);

}  // namespace game
