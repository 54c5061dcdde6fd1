/*
 * Checks engine::PortableFromChars and engine::PortableToChars against std::from_chars and
 * std::to_chars. The tables hold inputs but no expected results: their texts and numbers go
 * through both versions, and the error code, the end position and the value or characters must
 * agree. The reading test runs the same texts as float and as double, and the writing test ends
 * with a buffer that is too small.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Charconv.h"

namespace {

// The portable conversions (the browser build's) read and write exactly what the standard
// library's do, on texts and numbers of every kind the content and the logs hold.
TEST(CharconvTest, PortableReadingMatchesTheStandardLibrary) {
    // Many of these stop partway or fail: "1e" reads as 1 and ends before the e, "0x10" reads as 0
    // and ends before the x, while "+1" and " 1" are refused, since from_chars takes neither a
    // plus sign nor leading blanks.
    const std::string_view texts[] = {
        "0",     "1",      "-1",     "1.5",       "0.25",   ".5",      "5.",          "-0",
        "1e3",   "1E-3",   "2.5e+2", "1e",        "1e+",    "3.14abc", "12px",        "0x10",
        "+1",    " 1",     "",       "-",         ".",      "inf",     "-INF",        "infinity",
        "nan",   "1e40",   "1e-50",  "123456789", "0.1",    "1,2",     "7 8",         "1.2.3",
        "00012", "1e0010", "-.75",   "e5",        "nan(x)", "infx",    "3.4028235e38"};
    for (const std::string_view text : texts) {
        float expected = -7.0f;
        float actual = -7.0f;
        const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto got = engine::PortableFromChars(text.data(), text.data() + text.size(), actual);
        EXPECT_EQ(got.ec, want.ec) << "\"" << text << "\"";
        EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << "\"" << text << "\"";
        // Values are compared only after a successful standard read; after a failure just the
        // error and the end position count.
        if (want.ec == std::errc()) {
            // NaN is not equal to itself, so EXPECT_EQ would fail even on a correct read.
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(actual)) << "\"" << text << "\"";
            } else {
                EXPECT_EQ(actual, expected) << "\"" << text << "\"";
            }
        }
        // The same text can end differently as a double: 1e40 is out of range for a float but fits
        // here.
        double expectedDouble = -7.0;
        double actualDouble = -7.0;
        const auto wantDouble =
            std::from_chars(text.data(), text.data() + text.size(), expectedDouble);
        const auto gotDouble =
            engine::PortableFromChars(text.data(), text.data() + text.size(), actualDouble);
        EXPECT_EQ(gotDouble.ec, wantDouble.ec) << "\"" << text << "\" as double";
        EXPECT_EQ(gotDouble.ptr - text.data(), wantDouble.ptr - text.data())
            << "\"" << text << "\"";
        if (wantDouble.ec == std::errc() && !std::isnan(expectedDouble)) {
            EXPECT_EQ(actualDouble, expectedDouble) << "\"" << text << "\"";
        }
    }
}

TEST(CharconvTest, PortableWritingMatchesTheStandardLibrary) {
    // std::to_chars picks the shorter of plain and scientific form, and the table has values on
    // both sides of that choice: 1000 stays 1000, but 1e6f becomes 1e+06.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.5f,
                            1.4f,
                            2.35f,
                            -3.75f,
                            0.1f,
                            1.0f / 3.0f,
                            100.0f,
                            1000.0f,
                            123456.0f,
                            1e6f,
                            1e7f,
                            1.5e7f,
                            123456789.0f,
                            1e-4f,
                            1.25e-5f,
                            3.4028235e38f,
                            1e-38f,
                            16777216.0f,
                            0.001f,
                            12.5f,
                            -0.0625f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        char want[64];
        char got[64];
        const auto w = std::to_chars(want, want + sizeof want, value);
        const auto g = engine::PortableToChars(got, got + sizeof got, value);
        // Stops before a string is built from the end pointer of a failed write.
        ASSERT_EQ(g.ec, std::errc());
        EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr)) << value;
    }
    const double doubles[] = {0.0, 1.4, 0.1, 2.0 / 3.0, 1e21, 1e-7, 123456789012.0, -2.5e-300};
    for (const double value : doubles) {
        char want[64];
        char got[64];
        const auto w = std::to_chars(want, want + sizeof want, value);
        const auto g = engine::PortableToChars(got, got + sizeof got, value);
        ASSERT_EQ(g.ec, std::errc());
        EXPECT_EQ(std::string(got, g.ptr), std::string(want, w.ptr)) << value;
    }
    // 1.25 takes four characters and the buffer has three.
    char small[3];
    EXPECT_EQ(engine::PortableToChars(small, small + sizeof small, 1.25f).ec,
              std::errc::value_too_large);
}

}  // namespace
