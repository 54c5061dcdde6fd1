/*
 * Checks the event trace a world writes to disk, and the UTF-8 repair that keeps its lines
 * readable as JSON. One test steps a world whose component emits an event in Update and rereads
 * the file after each step. A table of byte sequences then goes through IsValidUtf8 and
 * MakeValidUtf8. The last test sends broken text through a Trace of its own and holds the written
 * event against the one its listener heard.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/Utf8.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace {

// Writes one event a frame.
class Ticker : public engine::Component {
  public:
    void Update() override { world().trace().Emit("tick"); }
};

// Opens the file anew on each call, so it sees just what has reached the file by then, even while
// the trace is still open. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TraceTest, EveryFrameIsOnDiskWhenItEnds) {
    const testing_support::TempDir dir;
    const std::string path = dir.File("trace.jsonl");
    testing_support::TestWorld t;
    t.types.Component<Ticker>("Ticker");
    ASSERT_TRUE(t.trace.Open(path));
    t.world().CreateObject("ticker").AddComponent<Ticker>();
    t.Step();
    const std::string first = ReadAll(path);
    EXPECT_NE(first.find("\"frame\":1"), std::string::npos) << first;
    EXPECT_TRUE(first.ends_with("}\n")) << "a kill after the frame loses nothing of it";
    t.Step();
    const std::string second = ReadAll(path);
    // The earlier text must still be there unchanged: a later frame appends to the file and
    // rewrites nothing.
    EXPECT_TRUE(second.starts_with(first));
    EXPECT_NE(second.find("\"frame\":2"), std::string::npos) << second;
}

}  // namespace

namespace {

struct Utf8Case {
    const char* name;
    std::string given;
    std::string valid;  // MakeValidUtf8's answer; equal to given when it is well-formed
};

// Defined ahead of the table because the rows below build their expected strings from it during
// static initialization, which runs in order of definition within a file.
const std::string kFix = "\xEF\xBF\xBD";  // U+FFFD

// The number of marks follows how far a sequence was still possible. E2 82 is a good start cut
// short, so both bytes become one mark; C0 can never start a character and ED cannot be followed
// by A0, so there each byte gets its own.
const Utf8Case kUtf8Cases[] = {
    {"Ascii", "shot.png", "shot.png"},
    {"TwoThreeAndFourBytes", "M\xC3\xA0n \xE2\x82\xAC \xF0\x9F\x8C\xBB",
     "M\xC3\xA0n \xE2\x82\xAC \xF0\x9F\x8C\xBB"},
    {"LoneByteFF", "shot\xFF.png", "shot" + kFix + ".png"},
    {"LoneContinuation", "a\x80z", "a" + kFix + "z"},
    {"BrokenOffAtTheEnd", "save\xE2\x82", "save" + kFix},
    {"BrokenOffByAscii", "\xF0\x9F.", kFix + "."},
    {"Overlong", "\xC0\xAF", kFix + kFix},
    {"OverlongThreeBytes", "\xE0\x80\xAF", kFix + kFix + kFix},
    {"Surrogate", "\xED\xA0\x80", kFix + kFix + kFix},
    {"PastU10FFFF", "\xF4\x90\x80\x80", kFix + kFix + kFix + kFix},
    {"Empty", "", ""},
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, IllFormedPartsBecomeReplacementCharacters) {
    const Utf8Case& c = GetParam();
    // A row whose two texts are equal is a well-formed one, so the comparison doubles as the
    // expected verdict.
    EXPECT_EQ(engine::IsValidUtf8(c.given), c.given == c.valid);
    const std::string valid = engine::MakeValidUtf8(c.given);
    EXPECT_EQ(valid, c.valid);
    EXPECT_TRUE(engine::IsValidUtf8(valid));
    // The JSON writer agrees that the answer is UTF-8.
    EXPECT_NO_THROW((void)nlohmann::json(valid).dump());
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test, testing::ValuesIn(kUtf8Cases),
                         [](const testing::TestParamInfo<Utf8Case>& info) {
                             // GoogleTest makes this part of the test's name, so row names must be
                             // unique and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST(TraceTest, TextThatIsNotUtf8IsWrittenValidAndHandedOnValid) {
    const testing_support::TempDir dir;
    const std::string path = dir.File("trace.jsonl");
    engine::Trace trace;
    ASSERT_TRUE(trace.Open(path));
    std::vector<nlohmann::json> heard;
    trace.SetListener([&](const nlohmann::json& e) { heard.push_back(e); });
    // Broken bytes in each place a string can sit: a value, an array element, a key and a nested
    // object.
    nlohmann::json fields = {{"path", "shot\xFF.png"},
                             {"list", {"ok", "bad\xC3"}},
                             {"key\xFE", 1},
                             {"nested", {{"line", "\x80"}}}};
    trace.Emit("screenshot", std::move(fields));
    // No world ends a frame here, so the event is flushed by hand before the file is read.
    trace.Flush();
    // Parsing the whole file as one value also shows that a single event was written, since a
    // second line would make parse throw.
    const nlohmann::json written = nlohmann::json::parse(ReadAll(path));
    ASSERT_EQ(heard.size(), 1u);
    for (const nlohmann::json& event : {written, heard.front()}) {
        EXPECT_EQ(event["path"], "shot" + kFix + ".png");
        EXPECT_EQ(event["list"][1], "bad" + kFix);
        EXPECT_EQ(event["key" + kFix], 1);
        EXPECT_EQ(event["nested"]["line"], kFix);
        EXPECT_NO_THROW((void)event.dump());
    }
}

}  // namespace
