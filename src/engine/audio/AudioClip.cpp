/*
 * Loads sound files as content: the loader reads the whole file into memory, has its headers
 * inspected and returns the clip, or throws ContentError with the path.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"

namespace engine {

namespace {

std::shared_ptr<AudioClip> LoadAudioClip(Assets& assets, const std::string& path) {
    // Binary mode keeps newline translation from altering the sample bytes on platforms that do
    // it.
    std::ifstream file(assets.FullPath(path), std::ios::binary);
    if (!file) {
        throw ContentError(path + ": cannot be read");
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::string error;
    // Only headers are examined, so samples that fail to decode can still pass here.
    auto info = InspectAudioFile(clip->bytes, error);
    if (!info) {
        throw ContentError(path + ": not a playable sound: " + error);
    }
    clip->info = *info;
    return clip;
}

}  // namespace

void RegisterAudioAssets(Assets& assets) {
    assets.RegisterLoader<AudioClip>(LoadAudioClip);
    assets.RegisterFolder("sounds", {".wav", ".ogg"}, std::type_index(typeid(AudioClip)));
}

}  // namespace engine
