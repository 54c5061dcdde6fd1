/*
 * Describes AudioSource to the type registry: its loadable fields, a check after loading and the
 * methods callable by name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Reflect.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("volume", &AudioSource::volume_)
        .AfterLoad([](AudioSource& source, LoadContext& ctx) {
            // The fields are bound directly, past the clamp in SetVolume, so a loaded 1.5 is
            // reported here instead of becoming 1.
            if (source.volume_ < 0.0f || source.volume_ > 1.0f) {
                ctx.Fail("volume must be between 0 and 1, found " + std::to_string(source.volume_));
            }
        })
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
