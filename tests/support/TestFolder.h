#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh, empty folder under the system's temporary folder, named after `prefix`, this process
// and the running test (so parallel test runs and parameterised cases never share one). Anything
// left there by an earlier run of the same test is removed first; the caller removes it after.
std::filesystem::path FreshFolderForThisTest(const std::string& prefix);

}  // namespace testing_support
