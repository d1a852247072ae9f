#pragma once
/// One member value or array item: null, a primitive of any wire kind, or a reference to an object
/// of the graph (string, class object or array), so shared objects keep their identity.

#include "io/nrbf/Types.h"

#include <cstdint>
#include <variant>

namespace tf::nrbf {

/// The null value (ObjectNull on the wire).
struct Null {
    bool operator==(const Null&) const = default;
};

/// Index into Graph::objects. Two slots holding the same Ref hold the same object.
struct Ref {
    std::uint32_t index = 0;
    bool operator==(const Ref&) const = default;
};

/// The alternatives map one to one to primitive kinds: bool Boolean, uint8_t Byte, int8_t SByte,
/// int16_t Int16, uint16_t UInt16, int32_t Int32, uint32_t UInt32, int64_t Int64, uint64_t UInt64,
/// float Single, double Double, Char, Decimal, DateTime, TimeSpan.
using Value = std::variant<Null, bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                           std::uint32_t, std::int64_t, std::uint64_t, float, double, Char, Decimal, DateTime,
                           TimeSpan, Ref>;

/// The primitive kind a value holds; PrimitiveType::Null for Null and Ref.
PrimitiveType PrimitiveTypeOf(const Value& value);

inline bool IsNull(const Value& value) {
    return std::holds_alternative<Null>(value);
}

} // namespace tf::nrbf
