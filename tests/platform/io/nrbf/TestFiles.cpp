/*
 * Loads test vectors and assembles streams by hand. The append methods add to one vector in call
 * order and return the builder, so a stream is written as a chain and the record helpers are
 * chains themselves.
 */
#include "TestFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace tf::nrbf::test {

std::vector<std::uint8_t> ReadVector(std::string_view relativePath) {
    const std::string path = std::string(TRAILFLIP_FIXTURES_DIR) + "/nrbf/" + std::string(relativePath);
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << "cannot open " << path;
    // A failed open does not stop the function: the failure is recorded and an empty vector
    // returned.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Bytes& Bytes::U8(std::uint8_t v) {
    data.push_back(v);
    return *this;
}

Bytes& Bytes::I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<std::uint8_t>(u >> shift));
    return *this;
}

Bytes& Bytes::Lps(std::string_view text) {
    auto n = static_cast<std::uint32_t>(text.size());
    // Seven bits per byte, lowest first, with the high bit set while more follow: length 300 gives
    // AC 02, and lengths below 128 take one byte.
    for (; n >= 0x80; n >>= 7)
        data.push_back(static_cast<std::uint8_t>(n | 0x80));
    data.push_back(static_cast<std::uint8_t>(n));
    return Raw(text);
}

Bytes& Bytes::Raw(std::string_view text) {
    data.insert(data.end(), text.begin(), text.end());
    return *this;
}

Bytes& Bytes::Header(std::int32_t rootId) {
    return U8(0).I32(rootId).I32(-1).I32(1).I32(0);
}

Bytes& Bytes::Library(std::int32_t id, std::string_view name) {
    return U8(12).I32(id).Lps(name);
}

} // namespace tf::nrbf::test
