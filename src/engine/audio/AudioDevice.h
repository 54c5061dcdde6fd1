#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine {

struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
};
// A decoded sound owned by the mixer; freeing it stops the channels that play it.
using MixChunk = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

class Log;
class AudioDevice;

// One mixer channel, held by one audio source for as long as it lives. Returned to the device
// when the lease ends.
class ChannelLease {
  public:
    ChannelLease() = default;
    ChannelLease(AudioDevice& device, int channel) : device_(&device), channel_(channel) {}
    ChannelLease(ChannelLease&& other) noexcept { *this = std::move(other); }
    ChannelLease& operator=(ChannelLease&& other) noexcept;
    ~ChannelLease() { Reset(); }

    void Reset();
    explicit operator bool() const { return device_ != nullptr; }
    int channel() const { return channel_; }
    AudioDevice* device() const { return device_; }

  private:
    AudioDevice* device_ = nullptr;
    int channel_ = -1;
};

// The sound device and its mixer. Each audio source plays on a channel of its own, so a new sound
// on a source cuts the one before while sources play over one another.
//
// When no device can be opened (a machine without sound, a headless run) the device writes one
// line to the log and every operation does nothing. One device per process: the mixer is a
// process-wide library. It must outlive the worlds whose sources play on it.
class AudioDevice {
  public:
    enum class Mode { Open, Silent };

    // Open tries the default sound device; Silent never touches it and logs nothing.
    explicit AudioDevice(Log& log, Mode mode = Mode::Open);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return open_; }

    // An empty lease when silent.
    ChannelLease AcquireChannel();

    // Starts the clip from its beginning on the channel, replacing whatever the channel played.
    // volume is 0..1; loop repeats it until stopped.
    void Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    void Stop(int channel);
    void SetVolume(int channel, float volume);

    bool IsPlaying(int channel) const;
    // The clip the channel is playing, or null.
    const AudioClip* PlayingClip(int channel) const;
    // The channel's volume, 0..1.
    float Volume(int channel) const;
    // How many channels are playing.
    int playingCount() const;

  private:
    friend class ChannelLease;
    // Opens SDL's audio and the mixer; returns why not, or nothing.
    static std::string OpenMixer();
    void ReleaseChannel(int channel);
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);

    struct Decoded {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        MixChunk chunk;                         // null when the clip could not be decoded
    };

    Log& log_;
    bool open_ = false;
    int allocated_ = 0;
    std::vector<int> freeChannels_;
    std::vector<const AudioClip*> channelClips_;  // by channel: what it was last given
    std::map<const AudioClip*, Decoded> decoded_;
};

}  // namespace engine
