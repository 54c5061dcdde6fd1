#pragma once

#include <memory>

// SDL's types, declared only: a header that hands them around need not bring SDL in.
struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL_ttf's own spelling of it

namespace engine {

// Owners of SDL objects: each releases its object with the matching SDL call.
struct SdlDeleter {
    void operator()(SDL_Window* w) const;
    void operator()(SDL_Renderer* r) const;
    void operator()(SDL_Texture* t) const;
    void operator()(SDL_Surface* s) const;
    void operator()(TTF_Font* f) const;
    void operator()(SDL_RWops* rw) const;
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using RWopsPtr = std::unique_ptr<SDL_RWops, SdlDeleter>;

}  // namespace engine
