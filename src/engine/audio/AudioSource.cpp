/*
 * Turns play, stop, mute and volume requests into calls on a mixer channel that the source leases.
 * On activation with playOnAwake it plays at once or, before its first Start, only sets
 * awaitingPlay_; Start then hands it to the AudioSystem, which calls StartAwaitedPlay after the
 * frame's updates. The channel is leased by the first Play that finds an open device and is reused
 * until OnDestroy gives it back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Walks up the parents, putting each name in front: "Gun" under "Ship" gives "Ship/Gun".
std::string AudioSourceObjectPath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        path = up->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace

AudioSystem* AudioSource::system() const {
    World* w = gameObject().world();
    return w != nullptr ? w->GetSystem<AudioSystem>() : nullptr;
}

AudioDevice* AudioSource::openDevice() const {
    AudioSystem* s = system();
    return s != nullptr && s->device().isOpen() ? &s->device() : nullptr;
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) {
        return;
    }
    mute_ = mute;
    if (channel_) {
        // mixVolume reads mute_, so the flag has to change before this call.
        channel_.device()->SetVolume(channel_.channel(), mixVolume());
    }
    if (World* w = gameObject().world(); w != nullptr && w->trace().enabled()) {
        w->trace().Emit("mute", {{"source", AudioSourceObjectPath(gameObject())}, {"mute", mute_}});
    }
}

void AudioSource::SetVolume(float volume) {
    // While the source is muted the mixer still gets 0; the new volume is heard on unmuting.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (channel_) {
        channel_.device()->SetVolume(channel_.channel(), mixVolume());
    }
}

void AudioSource::Play() {
    World* w = gameObject().world();
    if (w == nullptr) {
        return;
    }
    if (!isActiveAndEnabled()) {
        w->log().Write("AudioSource on " + AudioSourceObjectPath(gameObject()) +
                       ": cannot play while the object is hidden or the source is off");
        return;
    }
    // Cleared before the clip check, so a Play without a clip also cancels a pending start.
    awaitingPlay_ = false;
    if (!clip_) {
        return;
    }
    // Traced before the device is looked up, so the event appears even where nothing can sound.
    if (w->trace().enabled()) {
        w->trace().Emit("sound", {{"clip", clip_.path()},
                                  {"source", AudioSourceObjectPath(gameObject())},
                                  {"muted", mute_}});
    }
    AudioDevice* device = openDevice();
    if (device == nullptr) {
        return;
    }
    if (!channel_) {
        channel_ = device->AcquireChannel();
    }
    if (channel_) {
        device->Play(channel_.channel(), clip_.shared(), loop_, mixVolume());
    }
}

void AudioSource::Stop() {
    awaitingPlay_ = false;
    if (channel_) {
        channel_.device()->Stop(channel_.channel());
    }
}

bool AudioSource::isPlaying() const {
    // Checked first, because awaitingPlay_ can be set without a device.
    if (openDevice() == nullptr) {
        return false;
    }
    return awaitingPlay_ || (channel_ && channel_.device()->IsPlaying(channel_.channel()));
}

void AudioSource::OnEnable() {
    if (!playOnAwake_ || !clip_) {
        return;
    }
    // This is the source's own flag, not the private one of Component.
    if (started_) {
        Play();
    } else {
        awaitingPlay_ = true;
    }
}

void AudioSource::Start() {
    started_ = true;
    if (!awaitingPlay_) {
        return;
    }
    if (AudioSystem* s = system()) {
        s->StartAfterUpdate(*this);
    } else {
        Play();
    }
}

void AudioSource::StartAwaitedPlay() {
    if (awaitingPlay_ && isActiveAndEnabled() && !gameObject().destroyingInHierarchy()) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // Stop needs the channel number, so the lease is given up last.
    channel_.Reset();
}

}  // namespace engine
