#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "engine/render/SdlPointers.h"

namespace engine {

// Keeps SDL's video subsystem initialised while alive (SDL counts the initialisations).
class VideoSubsystem {
  public:
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// Keeps SDL_ttf initialised while alive (SDL_ttf counts the initialisations).
class TtfLibrary {
  public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

}  // namespace engine
