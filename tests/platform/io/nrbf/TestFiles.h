#pragma once
/// Test vectors from the shared folder and small byte-building helpers for hand-made streams.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tf::nrbf::test {

/// The whole file `<shared>/nrbf/<relativePath>`; fails the current test if it cannot be read.
std::vector<std::uint8_t> ReadVector(std::string_view relativePath);

/// Appends wire fields to a byte vector, for streams written by hand in tests.
class Bytes {
public:
    Bytes& U8(std::uint8_t v);
    Bytes& I32(std::int32_t v);
    Bytes& Lps(std::string_view text);
    Bytes& Raw(std::string_view text);
    /// Header record with root id `rootId`.
    Bytes& Header(std::int32_t rootId = 1);
    Bytes& Library(std::int32_t id, std::string_view name = "Lib");

    const std::vector<std::uint8_t>& Data() const { return data; }
    operator const std::vector<std::uint8_t>&() const { return data; }

private:
    std::vector<std::uint8_t> data;
};

} // namespace tf::nrbf::test
