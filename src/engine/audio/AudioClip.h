#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioFile.h"
#include "engine/data/Assets.h"

namespace engine {

// A sound as content: the file's bytes and what its headers say. Loading it needs no sound
// device, so content checks run anywhere; the device decodes it the first time it is played.
struct AudioClip {
    std::string path;  // content path, "sounds/x.wav"
    AudioFileInfo info;
    std::vector<std::uint8_t> bytes;
};
using AudioClipRef = AssetRef<AudioClip>;

// Registers the loader of WAV and Ogg Vorbis clips. A file that is neither throws ContentError
// naming the file and what is wrong with it.
void RegisterAudioAssets(Assets& assets);

}  // namespace engine
