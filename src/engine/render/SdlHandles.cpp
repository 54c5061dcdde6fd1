/*
 * Releases SDL objects through the matching SDL call for the smart pointers, and ties the start
 * and shutdown of SDL video and SDL_ttf to object lifetimes.
 */
#include "engine/render/detail/SdlHandles.h"

namespace engine {

void SdlDeleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}

void SdlDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

void SdlDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

void SdlDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

void SdlDeleter::operator()(TTF_Font* f) const {
    TTF_CloseFont(f);
}

void SdlDeleter::operator()(SDL_RWops* rw) const {
    SDL_RWclose(rw);
}

VideoSubsystem::VideoSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

VideoSubsystem::~VideoSubsystem() {
    // SDL counts subsystem starts, so only a successful one is undone here; an extra quit would
    // take away another user's start.
    if (ok_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

TtfLibrary::TtfLibrary() : ok_(TTF_Init() == 0) {}

TtfLibrary::~TtfLibrary() {
    if (ok_) {
        TTF_Quit();
    }
}

}  // namespace engine
