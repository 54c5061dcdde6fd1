#pragma once

#include <memory>

#include <SDL_mixer.h>

namespace engine {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
// A decoded sound owned by the mixer; freeing it stops the channels that play it.
using MixChunk = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

}  // namespace engine
