/*
 * Holds sources waiting for their first sound and starts them after the updates.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSystem::StartAfterUpdate(AudioSource& source) {
    starting_.emplace_back(&source);
}

void AudioSystem::AfterUpdate(World& /*world*/) {
    std::vector<Ref<AudioSource>> due;
    // Emptied before the loop, so a source queued meanwhile waits for the next call.
    due.swap(starting_);
    for (const Ref<AudioSource>& source : due) {
        if (AudioSource* s = source.get()) {
            s->StartAwaitedPlay();
        }
    }
}

}  // namespace engine
