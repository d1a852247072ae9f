#pragma once
// Whole-file reads and crash-safe writes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tf::files {

/// Why a read gave no bytes.
enum class ReadFault {
    None,       ///< read whole
    Missing,    ///< nothing at the path
    NotRegular, ///< a directory, pipe, device or (without followLinks) a symbolic link
    TooLarge,   ///< more than maxBytes
    Failed,     ///< open or read failed (permission denied, I/O error, ...)
};

struct ReadOptions {
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
    bool followLinks = true; ///< false: a symbolic link at the path is NotRegular
};

struct ReadOutcome {
    ReadFault fault = ReadFault::None;
    std::vector<std::uint8_t> bytes; ///< the content when fault is None
    std::string reason;              ///< for the log when fault is not None, e.g. "Permission denied"

    bool ok() const { return fault == ReadFault::None; }
};

/// Reads a regular file whole. Never blocks: a pipe or device at the path is NotRegular without
/// being read. Never throws.
ReadOutcome ReadFile(const std::string& path, const ReadOptions& options = {});

/// Bytes of the regular file `path`, or nullopt when it cannot be read (see ReadFile).
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);

/// Options of WriteAtomically.
struct WriteOptions {
    bool flush = true; ///< fsync the new file before the rename and its folder after it
};

/// Writes `bytes` to a new file of a unique name beside `path` (created exclusively, never through a
/// symbolic link), flushes it, renames it over `path` and flushes the folder, so a crash leaves either
/// the old or the new file, never a torn one. Creates missing folders. Logs and returns false on
/// failure (the old file is then untouched).
bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, WriteOptions options = {});
bool WriteAtomically(const std::string& path, const std::string& text, WriteOptions options = {});

} // namespace tf::files
