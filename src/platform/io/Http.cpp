/*
 * Runs blocking requests through libcurl, with one new handle per request. HttpGet and HttpPost
 * both go through Perform, which rejects other schemes, applies the common settings with
 * Configure, lets the method add its own, and turns the result into an HttpResponse. While the
 * transfer runs, curl calls OnBody and OnProgress on a Transfer that lives on Perform's stack; it
 * collects the body and carries the size limit and the cancel flag. No state is shared between
 * requests except curl's global setup, which happens once.
 */
#include "io/Http.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <fmt/format.h>
#include <memory>
#include <mutex>

namespace tf {
namespace {

constexpr long kMaxRedirects = 3;

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// State of one request, reached by the callbacks through a raw pointer, so it must stay in place
// until curl_easy_perform returns.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 127 can be; hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Must run before the first handle is created. call_once makes threads that arrive together wait
// until the setup is done.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly maxBytes passes. With a limit of 1000 and 900 bytes stored, a chunk of 100
    // is kept and one of 101 stops the transfer.
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A nonzero result makes curl abort with CURLE_ABORTED_BY_CALLBACK, which Describe reports as
// cancelled. Without a cancel flag the transfer runs on.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancel && transfer.cancel->load() ? 1 : 0;
}

void Configure(CURL* curl, const std::string& url, const HttpOptions& options, Transfer& transfer) {
    // 10 seconds become 10000 ms. Zero or negative values are raised to 1 ms, because curl reads a
    // time-out of 0 as its default rather than as no time at all.
    const auto timeoutMs = static_cast<long>(std::max(options.timeoutSeconds, 0.001f) * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Perform checks only the first address; this holds redirect targets to the same schemes.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // signals are not safe on worker threads
    // Stops early when the server announces a larger size. OnBody still counts, since the length
    // may be unknown beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default; without this line OnProgress would not run and the cancel
    // flag would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

std::string Describe(CURLcode code, const Transfer& transfer, std::size_t maxBytes) {
    // Tested first because a stop by OnBody reaches this point as a general write error, which
    // would hide the real cause.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return fmt::format("the answer is larger than {} bytes", maxBytes);
    if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out";
    return curl_easy_strerror(code);
}

} // namespace

bool IsWebUrl(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// For `u:p@h/a?k=1` the query goes first, leaving `u:p@h/a`; the authority `u:p@h` is then cut to
// `h`, and the result is `h/a`.
std::string RedactUrl(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    const std::size_t hostStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    std::string_view rest = url.substr(hostStart);
    // Cut before the searches below, so a slash or an at sign inside the query is not taken for
    // part of the address.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const std::size_t pathStart = std::min(rest.find('/'), rest.size());
    std::string_view authority = rest.substr(0, pathStart);
    // The last at sign counts: in `u:p@q@h` the password itself contains one, and cutting at the
    // first would leave `q@h`.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    return fmt::format("{}{}{}", url.substr(0, hostStart), authority, rest.substr(pathStart));
}

namespace {

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

void Append(HeaderList& list, const char* header) {
    // On failure curl keeps the list as it was.
    if (curl_slist* head = curl_slist_append(list.get(), header)) {
        (void)list.release();
        // For a list with entries curl returns the same head again. Without the release above,
        // reset would free the very list it is about to keep.
        list.reset(head);
    }
}

/// Runs one request; `prepare` adds what is special to the method.
template <typename Prepare>
HttpResponse Perform(std::string_view url, const HttpOptions& options, Prepare&& prepare) {
    HttpResponse response;
    if (!IsWebUrl(url)) {
        response.error = "only http:// and https:// addresses are fetched";
        return response;
    }
    InitCurlOnce();
    CurlHandle curl(curl_easy_init());
    if (!curl) {
        response.error = "the HTTP client could not start";
        return response;
    }
    Transfer transfer{{}, options.maxBytes, false, options.cancel};
    // A string_view need not end in a zero byte, but curl takes a C string.
    const std::string address(url);
    Configure(curl.get(), address, options, transfer);
    // Runs after Configure so that a method can override a common setting, as HttpPost does for
    // redirects.
    prepare(curl.get());
    const CURLcode code = curl_easy_perform(curl.get());
    // Read on failure too, so a transfer that breaks off after the headers still shows its status.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.error = Describe(code, transfer, options.maxBytes);
    } else if (response.status < 200 || response.status > 299) {
        response.error = fmt::format("HTTP status {}", response.status);
    } else {
        response.ok = true;
        response.body = std::move(transfer.body);
    }
    return response;
}

} // namespace

HttpResponse HttpGet(std::string_view url, const HttpOptions& options) {
    return Perform(url, options, [](CURL*) {});
}

// curl copies neither the header list nor the body. Both stay valid because Perform finishes the
// transfer before this function returns.
HttpResponse HttpPost(std::string_view url, std::string_view body, std::span<const std::string> headers,
                      const HttpOptions& options) {
    HeaderList list;
    // No "Expect: 100-continue" round trip before the body.
    for (const std::string& header : headers)
        Append(list, header.c_str());
    Append(list, "Expect:");
    return Perform(url, options, [&](CURL* curl) {
        // A redirect answer therefore ends as an error such as "HTTP status 302".
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L); // a body is never re-sent elsewhere
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        // The explicit size lets the body contain zero bytes and end without one.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list.get());
    });
}

} // namespace tf
