/*
 * Checks that a JsonDocument can tell the line and column where each value of its text starts, and
 * that refused text is reported with a position too. Tests parse small literals, look positions up
 * by JSON pointer and compare them as "line:column". The line breaks and spaces inside the
 * literals are therefore part of what is expected: reformatting them moves the answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/JsonDocument.h"

namespace {

using engine::JsonDocument;

// Both numbers count from 1, so the root of a text without leading space is at "1:1".
std::string PositionText(const JsonDocument& doc, const std::string& pointer) {
    const engine::SourcePosition pos = doc.PositionOf(pointer);
    return std::to_string(pos.line) + ":" + std::to_string(pos.column);
}

TEST(JsonPositionsTest, EveryValueKnowsWhereItStarts) {
    const std::string text =
        "{\"levels\": [\n"
        "  {\"id\": 1, \"listSwamp\": [\n"
        "    {\"monterId\": 0, \"lastTime\": 20},\n"
        "    {\"monterId\": 12, \"lastTime\": 1.5}]},\n"
        "  {\"a/b\": [true, null], \"~x\": \"text\"}\n"
        "],\n"
        "\"last\": {}}\n";
    std::string error;
    auto doc = JsonDocument::Parse(text, "tables/T.json", error);
    ASSERT_TRUE(doc) << error;
    struct Case {
        const char* pointer;
        const char* position;
    };
    // In a JSON pointer "~1" stands for "/" and "~0" for "~", so "/levels/1/a~1b" finds the key
    // "a/b". The index of twenty nines does not fit in 64 bits; it must count as an absent element
    // and fall back to the array at 1:12.
    const Case cases[] = {
        {"", "1:1"},
        {"/levels", "1:12"},
        {"/levels/0", "2:3"},
        {"/levels/0/id", "2:10"},
        {"/levels/0/listSwamp", "2:26"},
        {"/levels/0/listSwamp/1", "4:5"},
        {"/levels/0/listSwamp/1/monterId", "4:18"},
        {"/levels/0/listSwamp/1/lastTime", "4:34"},
        {"/levels/1/a~1b", "5:11"},
        {"/levels/1/a~1b/1", "5:18"},
        {"/levels/1/~0x", "5:31"},
        {"/last", "7:9"},
        // Values that are not there take the position of the nearest enclosing one.
        {"/levels/0/listSwamp/9/monterId", "2:26"},
        {"/levels/1/missing", "5:3"},
        {"/levels/99999999999999999999", "1:12"},
        {"/last/x", "7:9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PositionText(*doc, c.pointer), c.position) << c.pointer;
    }
    EXPECT_EQ(doc->Where("/levels/0/listSwamp/1/monterId"), "tables/T.json:4:18");
}

TEST(JsonPositionsTest, PositionsSurviveAMoveOfTheDocument) {
    std::string error;
    auto parsed = JsonDocument::Parse("[\n [1,\n  [2, 3]],\n 4]", "t.json", error);
    ASSERT_TRUE(parsed) << error;
    // Positions are looked up only after the move, so they must not depend on where the first
    // document object lived.
    JsonDocument moved = std::move(*parsed);
    EXPECT_EQ(PositionText(moved, "/0/1/1"), "3:7");
    EXPECT_EQ(PositionText(moved, "/1"), "4:2");
    EXPECT_EQ(PositionText(moved, ""), "1:1");
}

TEST(JsonPositionsTest, MalformedAndTooDeepTextIsRefusedWithItsPosition) {
    // Appended rather than added up: GCC 12 sees a false out-of-bounds copy in string + "[]".
    const std::string deep = std::string(JsonDocument::kMaxNesting, '[')
                                 .append("[]")
                                 .append(JsonDocument::kMaxNesting + 1, ']');
    // The deepest text that must still parse: as many levels as the limit allows, all closed
    // again.
    const std::string justDeepEnough =
        std::string(JsonDocument::kMaxNesting, '[') + std::string(JsonDocument::kMaxNesting, ']');
    // 200 KB of opening brackets once exhausted the memory of the parser.
    const std::string hugeDepth = "{\"a\":\n" + std::string(200 * 1024, '[');
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // empty: parses
    };
    const Case cases[] = {
        {"trailing comma", "{\"a\": [1,\n 2,]}", "t.json:2:4: malformed JSON: syntax error"},
        {"nesting at the limit", justDeepEnough, ""},
        {"nesting beyond the limit", deep,
         "t.json:1:257: arrays and objects nest deeper than 256 levels"},
        {"200 KB of nesting", hugeDepth,
         "t.json:2:256: arrays and objects nest deeper than 256 levels"},
        {"empty text", "", "t.json:1:1: malformed JSON: syntax error"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto doc = JsonDocument::Parse(c.text, "t.json", error);
        if (c.expected.empty()) {
            EXPECT_TRUE(doc) << c.name << ": " << error;
        } else {
            EXPECT_FALSE(doc) << c.name;
            // Searching backwards from index 0 can match only at the very start, so this compares
            // a prefix and leaves the parser free to add details after it.
            EXPECT_EQ(error.rfind(c.expected, 0), 0u)
                << c.name << "\n  got:      " << error << "\n  expected: " << c.expected;
        }
    }
}

}  // namespace
