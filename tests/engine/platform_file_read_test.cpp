#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/net/HttpFetch.h"
#include "engine/platform/FileRead.h"
#include "support/RunProgram.h"

namespace {

using testing_support::TempDir;

// The table below spells this value out in its sixteen x's and in the text "16 bytes", so a change
// here needs both changed.
constexpr size_t kLimit = 16;

struct FileReadCase {
    const char* name;
    // Makes what is read, in dir; gives its path.
    std::string (*make)(const TempDir& dir);
    bool ok;
    const char* says;  // part of the error, or the bytes read
};

std::string Written(const TempDir& dir, size_t bytes) {
    const std::string path = dir.File("file");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed out.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    return path;
}

const FileReadCase kFileReadCases[] = {
    {"Regular", [](const TempDir& d) { return Written(d, 5); }, true, "xxxxx"},
    {"Empty", [](const TempDir& d) { return Written(d, 0); }, true, ""},
    {"AtTheLimit", [](const TempDir& d) { return Written(d, kLimit); }, true, "xxxxxxxxxxxxxxxx"},
    {"PastTheLimit", [](const TempDir& d) { return Written(d, kLimit + 1); }, false,
     "is longer than the limit of 16 bytes"},
    {"Fifo",
     [](const TempDir& d) {
         const std::string path = d.File("fifo");
         mkfifo(path.c_str(), 0644);
         return path;
     },
     false, "is a FIFO, not a regular file"},
    {"Device", [](const TempDir&) { return std::string("/dev/zero"); }, false,
     "is a device, not a regular file"},
    {"Folder", [](const TempDir& d) { return d.path(); }, false, "is a folder, not a regular file"},
    {"Missing", [](const TempDir& d) { return d.File("missing"); }, false, "cannot be opened"},
};

class FileReadTest : public testing::TestWithParam<FileReadCase> {};

TEST_P(FileReadTest, ReadsOnlyARegularFileWithinTheLimit) {
    const FileReadCase& c = GetParam();
    TempDir dir;
    const std::string path = c.make(dir);
    // Filled beforehand so that a refused read is seen to empty the buffer and a good one to
    // replace its content.
    std::string bytes = "left over";
    std::string error;
    EXPECT_EQ(engine::ReadRegularFile(path, kLimit, bytes, error), c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(bytes, c.says);
        EXPECT_TRUE(engine::WhyNotRegularFile(path).empty());
    } else {
        EXPECT_TRUE(bytes.empty());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FileReadTest, testing::ValuesIn(kFileReadCases),
                         [](const testing::TestParamInfo<FileReadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FileKindTest, SaysWhatIsNoRegularFileWithoutOpeningIt) {
    TempDir dir;
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(engine::WhyNotRegularFile(fifo), "is a FIFO, not a regular file");
    EXPECT_EQ(engine::WhyNotRegularFile("/dev/null"), "is a device, not a regular file");
    EXPECT_EQ(engine::WhyNotRegularFile(dir.path()), "is a folder, not a regular file");
    // A missing path gives an empty reason here; in the table above it is the read that reports it
    // cannot be opened.
    EXPECT_EQ(engine::WhyNotRegularFile(dir.File("missing")), "");
}

// A fetch of a FIFO's file:// address ends as an error, never waiting for a writer.
TEST(FileKindTest, AFileFetchOfAFifoEndsWithAnError) {
    TempDir dir;
    const std::string fifo = dir.File("units.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    engine::HttpFetch fetch("file://" + fifo);
    // Starts at 1 for the call in the loop condition: one false answer makes it 2, and a second
    // would make it 3 and stop the test.
    int polls = 1;
    while (!fetch.Poll()) {
        ++polls;
        ASSERT_LT(polls, 3) << "a file fetch is handed over at the second poll";
    }
    EXPECT_EQ(polls, 2);
    EXPECT_FALSE(fetch.result().ok);
    EXPECT_NE(fetch.result().error.find("is a FIFO, not a regular file"), std::string::npos)
        << fetch.result().error;
}

}  // namespace
