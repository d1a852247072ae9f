#pragma once
// Whole-file reads and crash-safe writes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tf::files {

/// Bytes of `path`, or nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);

/// Options of WriteAtomically.
struct WriteOptions {
    bool flush = true; ///< fsync the new file before it replaces the old one
};

/// Writes `bytes` to a new file beside `path`, flushes it, then renames it over `path`, so a crash
/// leaves either the old or the new file, never a torn one. Creates missing folders. Logs and
/// returns false on failure (the old file is then untouched).
bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, WriteOptions options = {});
bool WriteAtomically(const std::string& path, const std::string& text, WriteOptions options = {});

} // namespace tf::files
