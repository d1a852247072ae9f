#pragma once
/// Gzip: compresses a body for upload (RFC 1952 framing, as `Content-Encoding: gzip` expects).

#include <optional>
#include <string>
#include <string_view>

namespace tf {

/// The gzip stream of `data`; nullopt only when the compressor cannot start (out of memory).
std::optional<std::string> Gzip(std::string_view data);

} // namespace tf
