#pragma once

namespace engine {

class Assets;
class TypeRegistry;

// The components Camera, SpriteRenderer, ParticleSystem, Canvas, UIRect, Image and Text, with
// their enumerations.
void RegisterRenderTypes(TypeRegistry& types);
// The loader of pictures (Picture, SVG or PNG under pictures/); it needs no video device.
void RegisterRenderAssets(Assets& assets);

}  // namespace engine
