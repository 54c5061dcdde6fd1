// The headers nearly every test file preprocesses, compiled once for each test program (the
// test programs' precompiled header, tests/CMakeLists.txt): the standard library, googletest
// and nlohmann-json, which are nine tenths of a test file's 100,000 lines and more. Every test
// file still includes what it uses itself; this list only makes that cheaper.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
