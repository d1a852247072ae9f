#pragma once
/// HTTP GET and POST with a time-out and a size cap on the answer. Blocking: call them from a
/// worker thread. Only http:// and https:// addresses are asked (GET redirects included; a POST
/// follows none); anything else fails without a request. Thread-safe.

#include <atomic>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tf {

struct HttpOptions {
    float timeoutSeconds = 10;                 ///< whole transfer, connection included
    std::size_t maxBytes = 1024 * 1024;        ///< a longer body fails the request
    const std::atomic<bool>* cancel = nullptr; ///< when it turns true the transfer stops and fails
};

struct HttpResponse {
    bool ok = false;   ///< a complete answer with status 200-299
    long status = 0;   ///< HTTP status, 0 when no answer came
    std::string body;  ///< empty unless ok
    std::string error; ///< why it failed; never contains the address's credentials or query
};

HttpResponse HttpGet(std::string_view url, const HttpOptions& options = {});

/// Posts `body` as it is, with `headers` ("Name: value" lines) added to the request.
HttpResponse HttpPost(std::string_view url, std::string_view body, std::span<const std::string> headers,
                      const HttpOptions& options = {});

/// True for http:// and https:// addresses (scheme case-insensitive).
bool IsWebUrl(std::string_view url);

/// The address without credentials, query and fragment, for log lines.
std::string RedactUrl(std::string_view url);

} // namespace tf
