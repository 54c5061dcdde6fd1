#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;
class AudioSystem;

// Plays one clip at a time on a mixer channel of its own: a new Play cuts what the source was
// playing, while different sources sound together. A looping source (the music) repeats until
// stopped. Muting silences the source without stopping it, so unmuting resumes where it is.
//
// A source with playOnAwake starts when its object is first shown, once the components of that
// object have run their Start (see AudioSystem), and again on every later activation. Hiding or
// destroying the object stops it.
//
// Trace: "sound" {clip, source, muted} for every Play of a clip, with or without a sound device;
// "mute" {source, mute} when the mute switch changes.
class AudioSource final : public Component {
  public:
    const AudioClipRef& clip() const { return clip_; }
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Plays the clip from its beginning. Needs an active, enabled source and a clip.
    void Play();
    void Stop();
    // Playing on the device, or about to start on awake. Always false without a sound device.
    bool isPlaying() const;
    // The mixer channel it plays on, -1 before its first sound or without a device.
    int channel() const { return channel_.channel(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by AudioSystem after the frame's updates.
    void StartAwaitedPlay();

  private:
    friend void RegisterAudioTypes(TypeRegistry& types);

    AudioSystem* system() const;
    AudioDevice* openDevice() const;
    float mixVolume() const { return mute_ ? 0.0f : volume_; }

    AudioClipRef clip_;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float volume_ = 1.0f;

    ChannelLease channel_;
    bool awaitingPlay_ = false;  // play on awake, not yet started
    bool started_ = false;
};

}  // namespace engine
