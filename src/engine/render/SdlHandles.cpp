/*
 * Starts SDL video and SDL_ttf for an object's lifetime, and shuts down only what was started
 * successfully.
 */
#include "engine/render/detail/SdlHandles.h"

namespace engine {

VideoSubsystem::VideoSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

VideoSubsystem::~VideoSubsystem() {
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
