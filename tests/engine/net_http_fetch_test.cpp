/*
 * Runs HttpFetch against a small local server and against addresses that fail without one. The
 * helper Fetch drives a fetch to its end by polling it and returns the result; the table test and
 * the file test both go through it. Each table case names an address, the status expected and, for
 * a failure, a piece of the error text. The last test calls Poll directly, to check that it does
 * not block while an answer is outstanding.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "engine/net/HttpFetch.h"
#include "support/LocalHttpServer.h"

namespace {

using testing_support::LocalHttpServer;

// Polls as a frame loop would, a millisecond apart, until the fetch finishes.
engine::HttpResult Fetch(const std::string& url, engine::HttpLimits limits, int* polls = nullptr) {
    engine::HttpFetch fetch(url, limits);
    int n = 0;
    // A limit of the test's own, far above the timeouts set below, so that a fetch that does not
    // finish fails the expectation after the loop instead of hanging the run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fetch.Poll() && std::chrono::steady_clock::now() < end) {
        ++n;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (polls != nullptr) {
        *polls = n;
    }
    EXPECT_TRUE(fetch.finished());
    // Returned by value, since fetch is destroyed on leaving.
    return fetch.result();
}

struct FetchCase {
    const char* name;
    // A function and not a string, because the server exists only once the fixture is built, long
    // after the table. Lambdas without captures convert to this pointer type.
    std::string (*url)(const LocalHttpServer&);
    bool ok;
    long status;
    const char* errorHas;  // part of the error text
    // Lets gtest print a case by its name when it fails.
    friend std::ostream& operator<<(std::ostream& os, const FetchCase& c) { return os << c.name; }
};

class HttpFetchTest : public ::testing::TestWithParam<FetchCase> {
  protected:
    LocalHttpServer server;
};

TEST_P(HttpFetchTest, EndsWithTheBodyOrWithAnErrorText) {
    const FetchCase& c = GetParam();
    engine::HttpLimits limits;
    limits.timeoutSeconds = 0.3;
    // This is the 65536 that the error text of the TenMegabytes case has to name.
    limits.maxBodyBytes = 64 * 1024;
    const engine::HttpResult result = Fetch(c.url(server), limits);
    EXPECT_EQ(result.ok, c.ok) << result.error;
    // The status is checked for failures too. TenMegabytes expects 200 with ok false: the server
    // had answered well before the body grew past the limit. Where no answer came, as with Timeout
    // or Refused, it is 0.
    EXPECT_EQ(result.status, c.status);
    if (c.ok) {
        EXPECT_EQ(result.body, LocalHttpServer::kUnits);
        EXPECT_TRUE(result.error.empty());
    } else {
        EXPECT_TRUE(result.body.empty()) << "nothing of a failed fetch is handed on";
        EXPECT_NE(result.error.find(c.errorHas), std::string::npos) << result.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HttpFetchTest,
    ::testing::Values(
        FetchCase{"Good", [](const LocalHttpServer& s) { return s.Url("/units"); }, true, 200, ""},
        FetchCase{"NotFound", [](const LocalHttpServer& s) { return s.Url("/missing"); }, false,
                  404, "404"},
        FetchCase{"ServerError", [](const LocalHttpServer& s) { return s.Url("/broken"); }, false,
                  500, "500"},
        FetchCase{"Timeout", [](const LocalHttpServer& s) { return s.Url("/slow"); }, false, 0,
                  "Timeout"},
        FetchCase{"TenMegabytes", [](const LocalHttpServer& s) { return s.Url("/huge"); }, false,
                  200, "longer than 65536 bytes"},
        FetchCase{"Refused", [](const LocalHttpServer&) { return LocalHttpServer::RefusingUrl(); },
                  false, 0, "connect"},
        FetchCase{"NoSuchFile",
                  [](const LocalHttpServer&) {
                      return std::string("file:///nonexistent/hedgerow/units.json");
                  },
                  false, 0, "file"},
        FetchCase{"OtherScheme",
                  [](const LocalHttpServer&) { return std::string("ftp://127.0.0.1/units"); },
                  false, 0, "protocol"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpFetchFileTest, ReadsAFileAddress) {
    const auto path = std::filesystem::temp_directory_path() / "hedgerow-fetch-test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the fetch reads it.
    std::ofstream(path) << LocalHttpServer::kUnits;
    const engine::HttpResult result = Fetch("file://" + path.string(), {});
    // Removed ahead of the expectations, so the file goes whichever way they turn out.
    std::filesystem::remove(path);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, LocalHttpServer::kUnits);
}

// The 200 ms allowed for twenty polls is well below the 500 ms timeout, so one poll that waited
// for the server would break it, and so would polls of 10 ms each. The fetch is also expected to
// stay unfinished through all twenty.
TEST(HttpFetchPollTest, NeverWaitsForTheServer) {
    LocalHttpServer server;
    engine::HttpLimits limits;
    limits.timeoutSeconds = 0.5;
    engine::HttpFetch fetch(server.Url("/slow"), limits);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(fetch.Poll());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200))
        << "a poll returns at once while the server keeps its answer";
}

}  // namespace
