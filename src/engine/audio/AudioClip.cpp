/*
 * Loads a sound file whole and checks its headers, so a clip exists only once InspectAudioFile has
 * accepted its bytes.
 */
#include "engine/audio/AudioClip.h"

#include <memory>

#include "engine/data/Assets.h"
#include "engine/data/ContentError.h"
#include "engine/platform/FileRead.h"

namespace engine {

namespace {

std::shared_ptr<AudioClip> LoadAudioClip(Assets& assets, const std::string& path) {
    std::string bytes;
    std::string why;
    if (!ReadRegularFile(assets.FullPath(path), kMaxContentFileBytes, bytes, why)) {
        throw ContentError(path + ": " + why);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    // Kept still encoded: AudioDevice::ChunkOf decodes from this copy at the first play, without
    // going back to the file.
    clip->bytes.assign(bytes.begin(), bytes.end());
    std::string error;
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
    // Both registrations name AudioClip and must change together.
    assets.RegisterFolder("sounds", {".wav", ".ogg"}, std::type_index(typeid(AudioClip)));
}

}  // namespace engine
