#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The content tables' records, with the checks their loading makes.
void RegisterContentTypes(engine::TypeRegistry& types);

}  // namespace game
