/*
 * Checks that trace events are in the file as soon as their frame ends. A component emits one
 * event in each update, and the test reads the file while the trace is still open.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Trace.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace {

// Writes one event a frame.
class Ticker : public engine::Component {
  public:
    void Update() override { world().trace().Emit("tick"); }
};

// Opens the file afresh, so it sees only what the trace has already handed over.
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
    // The second frame is appended; the earlier text stays as it was.
    EXPECT_TRUE(second.starts_with(first));
    EXPECT_NE(second.find("\"frame\":2"), std::string::npos) << second;
}

}  // namespace
