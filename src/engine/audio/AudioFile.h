#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class AudioFileFormat { Wav, OggVorbis };

// What a sound file holds, read from its headers without decoding the samples.
struct AudioFileInfo {
    AudioFileFormat format = AudioFileFormat::Wav;
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;  // 0 for compressed formats
    double seconds = 0.0;
};

// Reads the headers of a WAV (PCM or float) or Ogg Vorbis file. Returns nothing and sets error to
// a short description of what is wrong when the bytes are neither.
std::optional<AudioFileInfo> InspectAudioFile(std::span<const std::uint8_t> bytes,
                                              std::string& error);

}  // namespace engine
