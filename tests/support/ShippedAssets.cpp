/*
 * Loads shipped files whole; both readers go through one helper, which reports an unreadable file
 * to googletest and returns false.
 */
#include "support/ShippedAssets.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

bool ReadInto(const std::string& path, std::string& text) {
    std::ifstream in(std::string(HEDGEROW_ASSETS_DIR) + "/" + path, std::ios::binary);
    if (!in) {
        // ADD_FAILURE records the failure without ending the test, so the callers still have to
        // return something: empty text or null.
        ADD_FAILURE() << "the shipped file " << HEDGEROW_ASSETS_DIR << "/" << path
                      << " cannot be read";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

std::string ReadShippedAsset(const std::string& path) {
    std::string text;
    ReadInto(path, text);
    return text;
}

nlohmann::json ReadShippedJson(const std::string& path) {
    std::string text;
    if (!ReadInto(path, text)) {
        return nullptr;
    }
    // Malformed JSON throws here rather than giving null.
    return nlohmann::json::parse(text);
}

}  // namespace testing_support
