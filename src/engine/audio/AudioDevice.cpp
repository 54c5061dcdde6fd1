#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"

namespace engine {

void MixChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

namespace {

constexpr int kMixerRate = 44100;
constexpr int kMixerOutputChannels = 2;
constexpr int kMixerBufferFrames = 1024;
// SDL waits two buffers' time for the sound to drain whenever a device closes (46 ms at 1024
// frames). The dummy driver of headless runs plays into nothing, so its buffer is kept short
// (3 ms) and a run ends without that wait. It also plays at the rate the game's sounds are made
// at (tools/make_sounds.py), so that they are not resampled for it as they are loaded:
// resampling them to 44100 Hz took longer than the rest of a headless battle's sound.
constexpr int kDummyDriverBufferFrames = 64;
constexpr int kDummyDriverRate = 22050;
constexpr int kMixerFirstChannelCount = 8;

// On a machine without a sound card, ALSA prints a page of its own diagnostics to stderr while
// SDL probes for one; the one log line of the failure says all the player needs.
class QuietStderrWhileProbing {
  public:
#if defined(__linux__) && !defined(__ANDROID__)
    QuietStderrWhileProbing() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            std::fflush(stderr);
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~QuietStderrWhileProbing() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }

  private:
    int saved_;
#endif
};

int MixerVolumeOf(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL's dummy driver is a headless run's sound device: it plays into nothing through a thread of
// its own. The browser build's SDL has no threads, so there the run plays into nothing without
// it, and without logging a failure the native run does not have.
bool DummyDriverWithoutThreads() {
#ifdef __EMSCRIPTEN__
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver != nullptr && std::string(driver) == "dummy";
#else
    return false;
#endif
}

}  // namespace

ChannelLease& ChannelLease::operator=(ChannelLease&& other) noexcept {
    if (this != &other) {
        Reset();
        device_ = other.device_;
        channel_ = other.channel_;
        other.device_ = nullptr;
        other.channel_ = -1;
    }
    return *this;
}

void ChannelLease::Reset() {
    if (device_ != nullptr) {
        device_->ReleaseChannel(channel_);
    }
    device_ = nullptr;
    channel_ = -1;
}

AudioDevice::AudioDevice(Log& log, Mode mode) : log_(log) {
    if (mode == Mode::Silent || DummyDriverWithoutThreads()) {
        return;
    }
    std::string failure;
    {
        [[maybe_unused]] QuietStderrWhileProbing quiet;
        failure = OpenMixer();
    }
    if (!failure.empty()) {
        log_.Write("Audio: no sound device (" + failure + "); the game runs silently");
        return;
    }
    open_ = true;
    allocated_ = Mix_AllocateChannels(-1);
    channelClips_.assign(static_cast<size_t>(allocated_), nullptr);
    for (int c = allocated_; c-- > 0;) {
        freeChannels_.push_back(c);
    }
}

std::string AudioDevice::OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return SDL_GetError();
    }
    // Ogg support may live in a library loaded on demand; WAV works without it.
    Mix_Init(MIX_INIT_OGG);
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool dummy = driver != nullptr && std::string_view(driver) == "dummy";
    const int bufferFrames = dummy ? kDummyDriverBufferFrames : kMixerBufferFrames;
    const int rate = dummy ? kDummyDriverRate : kMixerRate;
    if (Mix_OpenAudio(rate, MIX_DEFAULT_FORMAT, kMixerOutputChannels, bufferFrames) != 0) {
        std::string failure = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failure.empty() ? "the mixer did not open" : failure;
    }
    return {};
}

AudioDevice::~AudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        decoded_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

ChannelLease AudioDevice::AcquireChannel() {
    if (!open_) {
        return {};
    }
    if (freeChannels_.empty()) {
        const int wanted = std::max(kMixerFirstChannelCount, allocated_ * 2);
        const int now = Mix_AllocateChannels(wanted);
        for (int c = now; c-- > allocated_;) {
            freeChannels_.push_back(c);
        }
        allocated_ = now;
        channelClips_.resize(static_cast<size_t>(allocated_), nullptr);
        if (freeChannels_.empty()) {
            return {};
        }
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return ChannelLease(*this, channel);
}

void AudioDevice::ReleaseChannel(int channel) {
    if (!open_ || channel < 0 || channel >= allocated_) {
        return;
    }
    Mix_HaltChannel(channel);
    channelClips_[static_cast<size_t>(channel)] = nullptr;
    freeChannels_.push_back(channel);
}

Mix_Chunk* AudioDevice::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    auto it = decoded_.find(clip.get());
    if (it == decoded_.end()) {
        Decoded entry{
            clip,
            MixChunk(Mix_LoadWAV_RW(
                SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size())), 1))};
        if (!entry.chunk) {
            // Logged once: the failure is remembered with the clip.
            log_.Write("Audio: cannot decode " + clip->path + " (" + Mix_GetError() + ")");
        }
        it = decoded_.emplace(clip.get(), std::move(entry)).first;
    }
    return it->second.chunk.get();
}

void AudioDevice::Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                       float volume) {
    if (!open_ || clip == nullptr || channel < 0 || channel >= allocated_) {
        return;
    }
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) {
        return;
    }
    Mix_Volume(channel, MixerVolumeOf(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log_.Write("Audio: cannot play " + clip->path + " (" + Mix_GetError() + ")");
        channelClips_[static_cast<size_t>(channel)] = nullptr;
        return;
    }
    channelClips_[static_cast<size_t>(channel)] = clip.get();
}

void AudioDevice::Stop(int channel) {
    if (open_ && channel >= 0 && channel < allocated_) {
        Mix_HaltChannel(channel);
    }
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (open_ && channel >= 0 && channel < allocated_) {
        Mix_Volume(channel, MixerVolumeOf(volume));
    }
}

bool AudioDevice::IsPlaying(int channel) const {
    return open_ && channel >= 0 && channel < allocated_ && Mix_Playing(channel) != 0;
}

const AudioClip* AudioDevice::PlayingClip(int channel) const {
    return IsPlaying(channel) ? channelClips_[static_cast<size_t>(channel)] : nullptr;
}

float AudioDevice::Volume(int channel) const {
    if (!open_ || channel < 0 || channel >= allocated_) {
        return 0.0f;
    }
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

int AudioDevice::playingCount() const {
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace engine
