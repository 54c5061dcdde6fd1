#pragma once

namespace engine {

class TypeRegistry;
class Assets;

// Every component, record and enumeration of the engine's modules.
void RegisterEngineTypes(TypeRegistry& types);
// The loaders of every kind of content the engine knows (templates, pictures, figures, ...).
void RegisterEngineAssets(Assets& assets);

}  // namespace engine
