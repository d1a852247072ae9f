#pragma once
/// Reads one MS-NRBF stream into a Graph. Never throws and never trusts the input: lengths are checked
/// against the bytes left, nesting, item counts and the memory taken are capped, and any fault is an Error
/// with the offset. Reading stops at MessageEnd; bytes after it are ignored.

#include "io/nrbf/Graph.h"
#include "io/nrbf/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tf::nrbf {

struct ReadLimits {
    std::size_t maxDepth = 64; ///< nesting of inline records (structs within structs)
    /// Array items of the whole stream, null runs included. Each costs about 40 bytes of memory.
    std::size_t maxItems = std::size_t{1} << 20;
    /// Memory the parsed graph may take, per byte of the stream (plus 64 KiB), so a small crafted
    /// stream cannot make the reader allocate far more than its own size.
    std::size_t memoryPerByte = 32;
};

Result<Graph> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

} // namespace tf::nrbf
