#include "engine/net/HttpFetch.h"

#include <curl/curl.h>

#include <mutex>
#include <string_view>
#include <thread>

#include "engine/net/FileAddress.h"

namespace engine {

namespace {

// libcurl's global setup has to come before its other calls; call_once runs it a single time even
// if several threads make their first fetch together.
void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header lines arrive with their line ending: "HTTP/1.1 404 Not Found\r\n" loses the last two
// characters, and a space left by an empty reason goes too.
std::string TrimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

}  // namespace

struct HttpFetch::Transfer {
    // A file:// address is read on a thread of its own, and its result is handed over at the
    // second poll: the read has had a frame to itself, and a run with fixed steps sees the
    // document at the same frame every time. Only a disk slower than a frame makes that poll
    // wait, for a regular file within the size limit; a FIFO or a device is never waited on.
    std::thread fileReader;
    HttpResult fileResult;  // the reader's own until it is joined
    int filePolls = 0;

    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    size_t maxBody = 0;
    bool tooLong = false;
    std::string body;
    std::string statusLine;  // of the last answer (redirects each bring one)
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The read never waits on a FIFO or a device and ends within the size limit, so this
        // wait is short.
        if (fileReader.joinable()) {
            fileReader.join();
        }
        if (multi != nullptr && easy != nullptr) {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        if (multi != nullptr) {
            curl_multi_cleanup(multi);
        }
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Checked before appending, so the body never grows past the limit: with 8 of 10 bytes
        // held, a chunk of 2 is taken and one of 3 is refused whole.
        if (t.body.size() + bytes > t.maxBody) {
            t.tooLong = true;
            return 0;  // ends the transfer with a write error
        }
        t.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            t.statusLine = TrimLine(line);
        }
        // Anything but the full count would make libcurl end the transfer.
        return size * count;
    }
};

HttpFetch::HttpFetch(const std::string& url, HttpLimits limits)
    : transfer_(std::make_unique<Transfer>()) {
    EnsureCurl();
    Transfer& t = *transfer_;
    t.maxBody = limits.maxBodyBytes;
    if (IsFileAddress(url)) {
        t.fileReader = std::thread(
            [&t, url, max = limits.maxBodyBytes] { t.fileResult = ReadFileAddress(url, max); });
        return;
    }
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    if (t.multi == nullptr || t.easy == nullptr) {
        result_.error = "the transfer could not be set up";
        finished_ = true;
        return;
    }
    const auto timeoutMs = static_cast<long>(limits.timeoutSeconds * 1000.0);
    curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_multi_add_handle(t.multi, t.easy);
    Poll();
}

HttpFetch::~HttpFetch() = default;

bool HttpFetch::Poll() {
    if (finished_) {
        return true;
    }
    Transfer& t = *transfer_;
    if (t.fileReader.joinable()) {
        if (++t.filePolls < 2) {
            return false;
        }
        t.fileReader.join();
        result_ = std::move(t.fileResult);
        finished_ = true;
        transfer_.reset();
        return true;
    }
    int running = 0;
    const CURLMcode code = curl_multi_perform(t.multi, &running);
    if (code != CURLM_OK) {
        result_.error = curl_multi_strerror(code);
        finished_ = true;
        transfer_.reset();
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == t.easy) {
            Finish(static_cast<int>(message->data.result));
            return true;
        }
    }
    return false;
}

void HttpFetch::Finish(int curlCode) {
    Transfer& t = *transfer_;
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    result_.status = status;
    // Tested first because a refusal by OnBody reaches here as a plain write error, whose text
    // would hide the reason.
    if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
        result_.error = "the answer is longer than " + std::to_string(t.maxBody) + " bytes";
    } else if (code != CURLE_OK) {
        result_.error = curl_easy_strerror(code);
        if (t.errorText[0] != '\0') {
            result_.error += std::string(": ") + t.errorText;
        }
    } else if (status >= 400) {
        // libcurl counts an answer such as 404 as a successful transfer, so the status is judged
        // here and the body is dropped.
        result_.error =
            t.statusLine.empty() ? "HTTP status " + std::to_string(status) : t.statusLine;
    } else {
        result_.ok = true;
        result_.body = std::move(t.body);
    }
    finished_ = true;
    // Comes last: t refers into this object, and the body and texts have to be taken out before it
    // goes.
    transfer_.reset();
}

}  // namespace engine
