/*
 * Serves canned answers over loopback so that HTTP client code can be tested against good,
 * failing, oversized and slow replies. The constructor registers the handlers, binds a port and
 * starts the listening thread, and returns only once the server runs, so Url() is usable at once.
 * The destructor raises stopping_, which the slow handler polls, then stops the server and joins
 * the thread.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

LocalHttpServer::LocalHttpServer() {
    server_.Get("/units", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kUnits, "application/json");
    });
    server_.Get("/partial", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kPartial, "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    server_.Get("/notjson", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>hello</html>", "text/html");
    });
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(10 * 1024 * 1024, 'x'), "application/json");
    });
    // Polls the flag every 10 ms for at most 500 rounds, so the answer comes after about five
    // seconds, or sooner once the destructor runs.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 500 && !stopping_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        res.set_content(kUnits, "application/json");
    });
    // Binding happens before the thread starts, so port_ is written before anything else can read
    // it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping a server that is not yet running would leave its thread listening for ever.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalHttpServer::~LocalHttpServer() {
    // The flag goes first: a handler still in its wait loop would otherwise hold up the join.
    stopping_ = true;
    server_.stop();
    thread_.join();
}

std::string LocalHttpServer::RefusingUrl() {
    // A port that was just free: bound by a socket that is closed again without listening.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads back the number it chose, in network
    // byte order.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/units";
}

}  // namespace testing_support
