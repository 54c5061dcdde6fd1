#pragma once

#include <atomic>
#include <string>
#include <thread>

#include <httplib.h>

namespace testing_support {

// An HTTP server on 127.0.0.1 at a port the system picks, serving from a thread of its own:
//   /units    a good ad-unit document      /partial  one without "reward_id"
//   /missing  404                          /broken   500
//   /slow     answers only when stopped    /huge     a 10 MB body
//   /notjson  a page that is not JSON
class LocalHttpServer {
  public:
    static constexpr const char* kUnits =
        R"({"version":"2","app_id":"app-7","banner_id":"banner-7",)"
        R"("interstitial_id":"inter-7","reward_id":"reward-7","extra":1})";
    static constexpr const char* kPartial =
        R"({"app_id":"app-8","banner_id":"banner-8","interstitial_id":"inter-8"})";

    LocalHttpServer();
    ~LocalHttpServer();

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // An address where nothing listens.
    static std::string RefusingUrl();

  private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

}  // namespace testing_support
