#pragma once
/// Internal: little-endian primitives, length-prefixed strings and raw primitive values on the wire.
/// Cursor reads are bounds-checked and return false past the end; Sink appends to a byte vector.

#include "io/nrbf/Types.h"
#include "io/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tf::nrbf::wire {

enum class Record : std::uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    String = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    Library = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

/// True for the kinds a raw primitive value may have (not Null, String or the unused 4).
bool IsValuePrimitive(std::uint8_t type);
/// Fewest bytes one raw value of this kind takes on the wire.
std::size_t MinWireSize(PrimitiveType type);

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::size_t Offset() const { return pos; }
    std::size_t Left() const { return bytes.size() - pos; }

    bool U8(std::uint8_t& out);
    bool I32(std::int32_t& out);
    template <class T> bool Fixed(T& out) {
        if (Left() < sizeof(T)) return false;
        std::memcpy(&out, bytes.data() + pos,
                    sizeof(T)); // the wire and all supported hosts are little-endian
        pos += sizeof(T);
        return true;
    }
    /// Length-prefixed UTF-8 string; false on a bad prefix or too few bytes.
    bool Lps(std::string& out);
    /// One raw value of `type` (must satisfy IsValuePrimitive).
    bool Primitive(PrimitiveType type, Value& out);

private:
    bool Utf8Char(char32_t& out);

    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

class Sink {
public:
    explicit Sink(std::vector<std::uint8_t>& out) : out(out) {}

    void U8(std::uint8_t v) { out.push_back(v); }
    void I32(std::int32_t v) { Fixed(v); }
    template <class T> void Fixed(T v) {
        const auto at = out.size();
        out.resize(at + sizeof(T));
        std::memcpy(out.data() + at, &v, sizeof(T));
    }
    void Record(wire::Record r) { U8(static_cast<std::uint8_t>(r)); }
    void Lps(std::string_view text);
    /// The raw bytes of a primitive value (not Null or Ref).
    void Primitive(const Value& value);

private:
    void Utf8Char(char32_t code);

    std::vector<std::uint8_t>& out;
};

} // namespace tf::nrbf::wire
