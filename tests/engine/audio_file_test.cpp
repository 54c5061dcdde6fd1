/*
 * Tests reading sound file headers and loading clips. Small helpers write WAV and Ogg files byte
 * by byte into memory; an InspectCase hands one to InspectAudioFile and expects either a length in
 * seconds or a fragment of the error. The clip loader tests then go through the asset store with
 * files on disk: the shipped sounds, and a broken one in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFile.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace audio_file_test {

using Bytes = std::vector<std::uint8_t>;

void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}
// Both file formats store numbers low byte first. 22050 is 0x5622 and goes out as 0x22, 0x56; the
// wider helpers build on this by writing the low half first.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void Put64(Bytes& b, std::uint64_t v) {
    Put32(b, static_cast<std::uint32_t>(v));
    Put32(b, static_cast<std::uint32_t>(v >> 32));
}

// The defaults make a valid one-second file, 22050 frames at 22050 per second, so a case names
// only what it changes. Designated initialisers have to follow the order of these fields.
struct WavShape {
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t rate = 22050;
    unsigned bits = 8;
    std::uint32_t frames = 22050;
    bool formatChunk = true;
    bool dataFirst = false;
    std::uint32_t claimedExtra = 0;  // a data length larger than what follows
    bool listChunk = false;          // an odd-sized chunk the reader must step over
};

Bytes MakeWav(const WavShape& s) {
    // 16-bit stereo gives 2 * 16 / 8 = 4. The division drops the rest: 12-bit mono gives 1 and
    // 4-bit mono 0, which is enough for files that are meant to be refused.
    const unsigned frameBytes = s.channels * s.bits / 8;
    Bytes fmt;
    PutTag(fmt, "fmt ");
    Put32(fmt, 16);
    Put16(fmt, s.format);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    Put32(fmt, s.rate * frameBytes);
    Put16(fmt, frameBytes);
    Put16(fmt, s.bits);
    Bytes data;
    PutTag(data, "data");
    // The length counts claimedExtra bytes that are not written: with 100 it claims 22150 where
    // 22050 follow.
    Put32(data, s.frames * frameBytes + s.claimedExtra);
    data.resize(data.size() + s.frames * frameBytes, 0x80);
    Bytes body;
    PutTag(body, "WAVE");
    if (s.listChunk) {
        PutTag(body, "LIST");
        // RIFF pads an odd chunk to an even length but leaves the pad byte out of the size. A
        // reader that stepped by 3 alone would look for the next chunk one byte early.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    }
    if (s.dataFirst) {
        body.insert(body.end(), data.begin(), data.end());
    }
    if (s.formatChunk) {
        body.insert(body.end(), fmt.begin(), fmt.end());
    }
    if (!s.dataFirst) {
        body.insert(body.end(), data.begin(), data.end());
    }
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// One Ogg page: header, a single segment, the packet.
void PutOggPage(Bytes& b, std::uint64_t granule, const Bytes& packet) {
    PutTag(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // header type
    Put64(b, granule);
    Put32(b, 1);  // serial
    Put32(b, 0);  // sequence
    Put32(b, 0);  // checksum (not checked)
    b.push_back(1);
    // A single length byte can describe a whole packet of at most 254 bytes; 255 would mean that
    // the packet goes on in another segment. The packets here are 30 bytes or fewer.
    b.push_back(static_cast<std::uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

Bytes MakeOgg(const char* codec, std::uint32_t rate, std::uint64_t lastGranule) {
    Bytes id;
    if (std::string(codec) == "vorbis") {
        id.push_back(1);
        id.insert(id.end(), {'v', 'o', 'r', 'b', 'i', 's'});
        Put32(id, 0);  // version
        id.push_back(2);
        Put32(id, rate);
        id.resize(30, 0);
    } else {
        id.insert(id.end(), {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2});
        id.resize(19, 0);
    }
    Bytes file;
    PutOggPage(file, 0, id);
    // The granule of the last page that finishes a packet is the sample count, so 44100 at a
    // Vorbis rate of 22050 gives 2 s.
    PutOggPage(file, lastGranule, Bytes(20, 0));
    // An all-ones granule marks such a page. Taken as a sample count it would give an absurd
    // length, so the reader has to use the page before.
    PutOggPage(file, ~std::uint64_t{0}, Bytes(5, 0));  // a page where no packet ends
    return file;
}

struct InspectCase {
    const char* name;
    Bytes bytes;
    bool ok;
    double seconds;       // when ok
    const char* message;  // part of the error otherwise
};

class InspectAudioFileTest : public ::testing::TestWithParam<InspectCase> {};

TEST_P(InspectAudioFileTest, ReadsHeadersOrSaysWhatIsWrong) {
    const InspectCase& c = GetParam();
    std::string error;
    auto info = engine::InspectAudioFile(c.bytes, error);
    // ASSERT, because info is dereferenced below when a result is expected.
    ASSERT_EQ(info.has_value(), c.ok) << error;
    if (c.ok) {
        EXPECT_NEAR(info->seconds, c.seconds, 1e-9);
    } else {
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, InspectAudioFileTest,
    ::testing::Values(
        InspectCase{"mono8", MakeWav({}), true, 1.0, ""},
        InspectCase{"stereo16",
                    MakeWav({.channels = 2, .rate = 44100, .bits = 16, .frames = 11025}), true,
                    0.25, ""},
        InspectCase{"float", MakeWav({.format = 3, .bits = 32, .frames = 2205}), true, 0.1, ""},
        InspectCase{"oddChunkBeforeFormat", MakeWav({.frames = 441, .listChunk = true}), true, 0.02,
                    ""},
        InspectCase{"cutShort", MakeWav({.claimedExtra = 100}), false, 0, "past the end"},
        InspectCase{"noFormat", MakeWav({.formatChunk = false}), false, 0, "before the format"},
        InspectCase{"compressed", MakeWav({.format = 2, .bits = 4}), false, 0, "neither PCM"},
        InspectCase{"twelveBit", MakeWav({.bits = 12}), false, 0, "12-bit"},
        InspectCase{"noChannels", MakeWav({.channels = 0}), false, 0, "0 channels"},
        InspectCase{"zeroRate", MakeWav({.rate = 0}), false, 0, "sample rate"},
        InspectCase{"vorbis", MakeOgg("vorbis", 22050, 44100), true, 2.0, ""},
        InspectCase{"opus", MakeOgg("opus", 48000, 48000), false, 0, "Opus"},
        InspectCase{"text", Bytes{'h', 'e', 'l', 'l', 'o'}, false, 0, "neither a WAV nor"},
        InspectCase{"empty", Bytes{}, false, 0, "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipLoader, EveryShippedSoundLoadsWithoutADevice) {
    testing_support::TestWorld t;
    engine::RegisterAudioAssets(*t.assets);
    const std::filesystem::path folder = std::filesystem::path(HEDGEROW_ASSETS_DIR) / "sounds";
    std::uintmax_t total = 0;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = "sounds/" + entry.path().filename().string();
        std::string error;
        auto clip = t.assets->TryLoad<engine::AudioClip>(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->path, path);
        EXPECT_GT(clip->info.seconds, 0.0) << path;
        // The clip keeps the whole file in memory, headers included.
        EXPECT_EQ(clip->bytes.size(), entry.file_size()) << path;
        total += entry.file_size();
        ++count;
    }
    EXPECT_GE(count, 7) << "five numbered effects, the press effect and the music";
    EXPECT_LT(total, 400u * 1024u) << "the committed sounds stay small";
}

TEST(AudioClipLoader, BadFileIsReportedWithItsPath) {
    const testing_support::TempDir root;
    std::filesystem::create_directories(root.File("sounds"));
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the loader opens the file.
    std::ofstream(root.File("sounds/broken.wav")) << "not a sound at all";
    testing_support::TestWorld t(root.path());
    engine::RegisterAudioAssets(*t.assets);
    std::string error;
    EXPECT_FALSE(t.assets->TryLoad<engine::AudioClip>("sounds/broken.wav", error));
    EXPECT_NE(error.find("sounds/broken.wav: not a playable sound"), std::string::npos) << error;
}

}  // namespace audio_file_test
