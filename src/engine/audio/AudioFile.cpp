/*
 * Identifies WAV and Ogg Vorbis data and reads channels, sample rate and length from the headers
 * without decoding samples. InspectAudioFile picks a parser by the leading tag; the parser returns
 * the info, or nothing with the reason in error. The little-endian readers do no bounds checks, so
 * the parsers must prove that the bytes exist before calling them, whereas AudioFileTagAt checks
 * for itself.
 */
#include "engine/audio/AudioFile.h"

#include <cstring>

namespace engine {

namespace {

using AudioBytes = std::span<const std::uint8_t>;

// Low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100. The caller guarantees that at +
// 1 is inside the data.
std::uint16_t AudioFileLe16(AudioBytes b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t AudioFileLe32(AudioBytes b, size_t at) {
    // Bytes are widened to unsigned before shifting, so a top byte of 0x80 or more does not shift
    // into the sign bit of an int.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint64_t AudioFileLe64(AudioBytes b, size_t at) {
    return static_cast<std::uint64_t>(AudioFileLe32(b, at)) |
           (static_cast<std::uint64_t>(AudioFileLe32(b, at + 4)) << 32);
}

bool AudioFileTagAt(AudioBytes b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::string AudioFileChunkName(AudioBytes b, size_t at) {
    std::string name;
    for (size_t i = 0; i < 4; ++i) {
        const char c = static_cast<char>(b[at + i]);
        // Bytes outside printable ASCII become '?', so a damaged chunk name cannot garble the
        // error message.
        name += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return name;
}

constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavFloat = 3;
constexpr std::uint16_t kWavExtensible = 0xfffe;

// Walks the RIFF chunks from offset 12, collecting the format and the data length, and validates
// the format once the walk is done. Chunks of other kinds are skipped, but they too must fit in
// the file.
std::optional<AudioFileInfo> InspectWav(AudioBytes b, std::string& error) {
    if (b.size() < 12 || !AudioFileTagAt(b, 8, "WAVE")) {
        error = "a RIFF file that is not WAVE";
        return std::nullopt;
    }
    bool haveFormat = false;
    bool haveData = false;
    std::uint16_t formatTag = 0;
    std::uint16_t blockAlign = 0;
    std::uint64_t dataBytes = 0;
    AudioFileInfo info;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint32_t length = AudioFileLe32(b, pos + 4);
        const size_t body = pos + 8;
        const bool isData = AudioFileTagAt(b, pos, "data");
        // Comparing with the remaining bytes avoids an overflowing sum; the loop condition ensures
        // that body is not past the end.
        if (length > b.size() - body) {
            error = isData ? "the sample data runs past the end of the file (cut short?)"
                           : "chunk \"" + AudioFileChunkName(b, pos) +
                                 "\" runs past the end of the file";
            return std::nullopt;
        }
        if (AudioFileTagAt(b, pos, "fmt ")) {
            // The fields read below end at offset 16 of the chunk.
            if (length < 16) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            haveFormat = true;
            formatTag = AudioFileLe16(b, body);
            info.channels = AudioFileLe16(b, body + 2);
            info.sampleRate = static_cast<int>(AudioFileLe32(b, body + 4));
            blockAlign = AudioFileLe16(b, body + 12);
            info.bitsPerSample = AudioFileLe16(b, body + 14);
            // The sub-format tag occupies offsets 24 and 25, hence 26 bytes. In a shorter chunk
            // the tag stays 0xfffe and is rejected after the walk.
            if (formatTag == kWavExtensible && length >= 26) {
                formatTag = AudioFileLe16(b, body + 24);  // the sub-format's leading tag
            }
        } else if (isData) {
            if (!haveFormat) {
                error = "the sample data comes before the format chunk";
                return std::nullopt;
            }
            haveData = true;
            dataBytes = length;
        }
        // Chunks are padded to an even length: a 5-byte chunk with its body at 20 puts the next
        // header at 26, not 25.
        pos = body + length + (length & 1u);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (formatTag != kWavPcm && formatTag != kWavFloat) {
        error = "samples are neither PCM nor float (format " + std::to_string(formatTag) + ")";
        return std::nullopt;
    }
    const int bits = info.bitsPerSample;
    const bool bitsOk = formatTag == kWavPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                             : (bits == 32 || bits == 64);
    if (!bitsOk) {
        error = std::to_string(bits) + "-bit samples are not supported";
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > 8) {
        error = std::to_string(info.channels) + " channels";
        return std::nullopt;
    }
    // A stored rate too large for int has turned negative in the cast, so it is refused here as
    // well.
    if (info.sampleRate <= 0) {
        error = "a sample rate of 0";
        return std::nullopt;
    }
    // Two channels of 16 bits need a frame of 4 bytes. With at least one channel and 8 bits, a
    // match also means blockAlign is not zero, which the division below relies on.
    if (blockAlign != info.channels * bits / 8) {
        error = "the frame size does not match the channels and sample size";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no sample data";
        return std::nullopt;
    }
    info.format = AudioFileFormat::Wav;
    // The integer division drops an incomplete last frame: 176402 bytes in 4-byte frames are 44100
    // frames, or 1 second at 44100 Hz.
    info.seconds = static_cast<double>(dataBytes / blockAlign) / info.sampleRate;
    return info;
}

constexpr size_t kOggPageHeader = 27;

std::optional<AudioFileInfo> InspectOgg(AudioBytes b, std::string& error) {
    if (b.size() < kOggPageHeader || b[4] != 0) {
        error = "an Ogg file with an unknown page version";
        return std::nullopt;
    }
    // Byte 26 counts the entries of the segment table that follows the fixed header, so with one
    // entry the first packet starts at 28.
    const size_t packet = kOggPageHeader + b[26];
    if (AudioFileTagAt(b, packet, "OpusHead")) {
        error = "an Ogg Opus file; only Ogg Vorbis is played";
        return std::nullopt;
    }
    // Vorbis identification header: type 1, "vorbis", version, channels, rate.
    if (packet + 16 > b.size() || b[packet] != 1 || !AudioFileTagAt(b, packet + 1, "vorbis")) {
        error = "an Ogg file without a Vorbis stream";
        return std::nullopt;
    }
    AudioFileInfo info;
    info.format = AudioFileFormat::OggVorbis;
    info.channels = b[packet + 11];
    info.sampleRate = static_cast<int>(AudioFileLe32(b, packet + 12));
    // The version must be 0. The 16 bytes checked above cover the version at 7, the channels at 11
    // and the rate at 12.
    if (AudioFileLe32(b, packet + 7) != 0 || info.channels < 1 || info.sampleRate <= 0) {
        error = "a Vorbis header with version, channels or rate out of range";
        return std::nullopt;
    }
    // The length is the granule position (sample count) of the last page that has one.
    for (size_t at = b.size() - kOggPageHeader + 1; at-- > 0;) {
        // The search runs backwards from the last offset where a whole page header still fits, so
        // the granule position at 6 to 13 can be read without another check.
        if (AudioFileTagAt(b, at, "OggS")) {
            const std::uint64_t granule = AudioFileLe64(b, at + 6);
            // All bits set marks a page on which no packet ends, so the search goes on to an
            // earlier page. A granule position of 88200 at 44100 Hz gives 2 seconds.
            if (granule != ~std::uint64_t{0}) {
                info.seconds = static_cast<double>(granule) / info.sampleRate;
                break;
            }
        }
    }
    return info;
}

}  // namespace

// The content decides, not the file name. error is written only when nothing is returned.
std::optional<AudioFileInfo> InspectAudioFile(std::span<const std::uint8_t> bytes,
                                              std::string& error) {
    if (AudioFileTagAt(bytes, 0, "RIFF")) {
        return InspectWav(bytes, error);
    }
    if (AudioFileTagAt(bytes, 0, "OggS")) {
        return InspectOgg(bytes, error);
    }
    error = bytes.empty() ? "an empty file" : "neither a WAV nor an Ogg Vorbis file";
    return std::nullopt;
}

}  // namespace engine
