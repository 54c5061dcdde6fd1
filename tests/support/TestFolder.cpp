/*
 * Builds a folder path from the prefix, process id and test name, then clears and recreates it.
 */
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

std::filesystem::path FreshFolderForThisTest(const std::string& prefix) {
    // Null when no test is running, so call this only from inside one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        // A slash, as in "Suite/0", would otherwise nest folders.
        if (c == '/') {
            c = '_';
        }
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         (prefix + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace testing_support
