#pragma once

namespace engine {

class TypeRegistry;

// The audio components the content may name: "AudioSource".
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
