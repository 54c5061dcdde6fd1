#pragma once

namespace engine {

class TypeRegistry;

// The components Button and UIRaycast, and the record ButtonBinding.
void RegisterInputTypes(TypeRegistry& types);

}  // namespace engine
