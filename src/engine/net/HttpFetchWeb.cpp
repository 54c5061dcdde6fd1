// HttpFetch in the browser: one GET through the browser's own fetching (emscripten_fetch, an
// XMLHttpRequest underneath). The browser answers between frames; Poll only looks at what came.
// The browser follows redirects itself, and a server on another origin must allow the page's
// origin (CORS) or the fetch fails as a network error. A file:// address names a file of the
// game's own file system (the content the page preloaded, the save folder), as it names one of
// the machine's natively; the page never sees the files of the device.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/net/FileAddress.h"
#include "engine/net/HttpFetch.h"

namespace engine {

namespace {

std::string SecondsText(double seconds) {
    std::string text = std::to_string(seconds);
    while (text.size() > 1 && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

struct HttpFetch::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    HttpLimits limits;
    double startMs = 0.0;
    bool done = false;      // the browser has answered (or failed)
    bool answered = false;  // an HTTP answer came, of any status
    bool tooLong = false;   // the announced or received body passes the limit
    long status = 0;
    std::string statusText;
    std::string body;
    // A file:// address: read at once (the page's files are in memory), but handed over at the
    // second poll, as the native build hands over its reader thread's result, so a run with fixed
    // steps sees the document at the same frame in both builds.
    bool fromFile = false;
    HttpResult fileResult;
    int filePolls = 0;

    ~Transfer() { Abandon(); }

    // Stops a fetch still under way. Closing alone would leave the request running and its late
    // answer written into freed memory, so the request itself is aborted first; an aborted
    // request calls nothing back.
    void Abandon() {
        if (fetch == nullptr) {
            return;
        }
        if (!done) {
            EM_ASM(
                {
                    var request = Fetch.xhrs[$0 - 1];
                    if (request)
                        request.abort();
                },
                fetch->id);
        }
        Close();
    }

    void Close() {
        // Closing a fetch that has not finished calls its error handler at once: not here.
        fetch->__attributes.onsuccess = nullptr;
        fetch->__attributes.onerror = nullptr;
        fetch->__attributes.onprogress = nullptr;
        fetch->__attributes.onreadystatechange = nullptr;
        emscripten_fetch_close(fetch);
        fetch = nullptr;
    }

    void Take(emscripten_fetch_t* f, bool gotAnswer) {
        done = true;
        status = f->status;
        statusText = f->statusText;
        // Status 0 is no answer at all: a network error, a refused origin or the timeout.
        answered = gotAnswer || (status > 0 && status < 0xffff);
        if (f->numBytes > limits.maxBodyBytes) {
            tooLong = true;
        } else if (f->data != nullptr && f->numBytes > 0) {
            body.assign(f->data, static_cast<size_t>(f->numBytes));
        }
        Close();
    }

    static void OnSuccess(emscripten_fetch_t* f) {
        static_cast<Transfer*>(f->userData)->Take(f, true);
    }
    static void OnError(emscripten_fetch_t* f) {
        static_cast<Transfer*>(f->userData)->Take(f, false);
    }
    static void OnProgress(emscripten_fetch_t* f) {
        auto& t = *static_cast<Transfer*>(f->userData);
        if (f->totalBytes > t.limits.maxBodyBytes ||
            f->dataOffset + f->numBytes > t.limits.maxBodyBytes) {
            t.tooLong = true;  // Poll stops it
        }
    }
};

HttpFetch::HttpFetch(const std::string& url, HttpLimits limits)
    : transfer_(std::make_unique<Transfer>()) {
    Transfer& t = *transfer_;
    t.limits = limits;
    if (StartsWithNoCase(url, "file://")) {
        t.fileResult = ReadFileAddress(url, limits.maxBodyBytes);
        t.fromFile = true;
        return;
    }
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        result_.error = "only http://, https:// and file:// addresses can be fetched: " + url;
        finished_ = true;
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    const double timeoutMs = limits.timeoutSeconds * 1000.0;
    attr.timeoutMSecs = timeoutMs >= 1.0 ? static_cast<unsigned long>(timeoutMs) : 1;
    attr.userData = &t;
    attr.onsuccess = &Transfer::OnSuccess;
    attr.onerror = &Transfer::OnError;
    attr.onprogress = &Transfer::OnProgress;
    t.startMs = emscripten_get_now();
    t.fetch = emscripten_fetch(&attr, url.c_str());
    if (t.fetch == nullptr) {
        result_.error = "the browser refused to start the fetch: " + url;
        finished_ = true;
    }
}

HttpFetch::~HttpFetch() = default;

bool HttpFetch::Poll() {
    if (finished_) {
        return true;
    }
    Transfer& t = *transfer_;
    if (t.fromFile) {
        if (++t.filePolls < 2) {
            return false;
        }
        result_ = std::move(t.fileResult);
        finished_ = true;
        transfer_.reset();
        return true;
    }
    const double elapsedSeconds = (emscripten_get_now() - t.startMs) / 1000.0;
    if (t.tooLong) {
        t.Abandon();
        result_.status = t.status;
        result_.error =
            "the answer is longer than " + std::to_string(t.limits.maxBodyBytes) + " bytes";
    } else if (!t.done) {
        if (elapsedSeconds < t.limits.timeoutSeconds) {
            return false;
        }
        t.Abandon();
        result_.error = "no answer within " + SecondsText(t.limits.timeoutSeconds) + " s";
    } else if (!t.answered) {
        result_.error = elapsedSeconds >= t.limits.timeoutSeconds
                            ? "no answer within " + SecondsText(t.limits.timeoutSeconds) + " s"
                            : "the connection failed (no server, or one that does not allow "
                              "this page's origin)";
    } else if (t.status >= 400) {
        result_.status = t.status;
        result_.error = "HTTP " + std::to_string(t.status);
        if (!t.statusText.empty()) {
            result_.error += " " + t.statusText;
        }
    } else {
        result_.status = t.status;
        result_.ok = true;
        result_.body = std::move(t.body);
    }
    finished_ = true;
    transfer_.reset();
    return true;
}

}  // namespace engine
