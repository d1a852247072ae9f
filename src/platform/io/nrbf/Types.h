#pragma once
/// Wire-level type vocabulary of MS-NRBF (.NET BinaryFormatter) streams: primitive kinds, declared
/// member types, array shapes and the primitive value types C++ has no exact match for.

#include <cstdint>
#include <string>

namespace tf::nrbf {

/// Primitive kinds, numbered as on the wire.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// How a member or the items of an array are declared, numbered as on the wire.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// Array shapes, numbered as on the wire. The *Offset kinds carry lower bounds.
enum class ArrayKind : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// Index into Graph::libraries; kSystemLibrary marks classes of the runtime's core library.
using LibraryId = std::int32_t;
inline constexpr LibraryId kSystemLibrary = -1;

/// Declared type of a member or of array items. `primitive` is used by Primitive and PrimitiveArray,
/// `className` by SystemClass and Class, `library` by Class only.
struct TypeSpec {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string className;
    LibraryId library = kSystemLibrary;

    static TypeSpec Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, kSystemLibrary}; }
    static TypeSpec String() { return {BinaryType::String, PrimitiveType::Null, {}, kSystemLibrary}; }
    static TypeSpec Object() { return {BinaryType::Object, PrimitiveType::Null, {}, kSystemLibrary}; }
    static TypeSpec SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), kSystemLibrary};
    }
    static TypeSpec Class(std::string name, LibraryId lib) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), lib};
    }
    static TypeSpec ObjectArray() {
        return {BinaryType::ObjectArray, PrimitiveType::Null, {}, kSystemLibrary};
    }
    static TypeSpec StringArray() {
        return {BinaryType::StringArray, PrimitiveType::Null, {}, kSystemLibrary};
    }
    static TypeSpec PrimitiveArray(PrimitiveType p) {
        return {BinaryType::PrimitiveArray, p, {}, kSystemLibrary};
    }

    bool operator==(const TypeSpec&) const = default;
};

/// One UTF-16 code unit as the runtime's `char`; stored as a code point, sent as UTF-8.
struct Char {
    char32_t code = 0;
    bool operator==(const Char&) const = default;
};

/// A `decimal`, kept as the invariant-culture text the wire carries (e.g. "-1.5"), so it round-trips.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguous = 3 };

/// A `DateTime` as its 64-bit wire word: ticks (100 ns since 0001-01-01) in the low 62 bits, kind on top.
struct DateTime {
    std::uint64_t raw = 0;

    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind) {
        return {(static_cast<std::uint64_t>(ticks) & kTicksMask) | (static_cast<std::uint64_t>(kind) << 62)};
    }
    std::int64_t Ticks() const { return static_cast<std::int64_t>(raw & kTicksMask); }
    DateTimeKind Kind() const { return static_cast<DateTimeKind>(raw >> 62); }
    bool operator==(const DateTime&) const = default;

    static constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
};

/// A `TimeSpan` in ticks of 100 ns.
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

} // namespace tf::nrbf
