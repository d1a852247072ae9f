/*
 * Converts single values to little-endian bytes and back, with Cursor and Sink as the two halves
 * of one encoding. Both Primitive methods choose the form by kind: numbers are copied whole at
 * their fixed width, a Char becomes one UTF-8 sequence and a Decimal a length-prefixed string. A
 * raw value carries no type of its own, so the caller of a read has to know the kind beforehand. A
 * failed read may already have moved the cursor, so it cannot simply be retried as another kind.
 */
#include "io/nrbf/Wire.h"

#include <limits>
#include <type_traits>

namespace tf::nrbf::wire {

bool IsValuePrimitive(std::uint8_t type) {
    return type >= 1 && type <= 16 && type != 4;
}

// The default covers the one-byte kinds and those of varying size: a Char can be a single ASCII
// byte, and an empty Decimal text is just its zero length prefix. The result is a lower bound, so
// an item count whose minimum exceeds the bytes left cannot be genuine.
std::size_t MinWireSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 1;
    }
}

bool Cursor::U8(std::uint8_t& out) {
    return Fixed(out);
}
bool Cursor::I32(std::int32_t& out) {
    return Fixed(out);
}

// The length comes in groups of seven bits, lowest first, and the high bit of a byte says another
// follows. The bytes AC 02 give 0x2C + (2 << 7) = 300.
bool Cursor::Lps(std::string& out) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        // Four groups fill bits 0 to 27. The fifth byte must end the prefix, and its cap of 7
        // keeps the length at or below 0x7FFFFFFF.
        if (i == 4) {
            if (b > 0x07) return false; // the fifth byte may only add bits 28..30
            length |= std::uint32_t{b} << 28;
            break;
        }
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    // Checked before the string is assigned, so a huge claimed length fails here without
    // allocating anything.
    if (length > Left()) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data() + pos), length);
    pos += length;
    return true;
}

// The lead byte gives the number of continuation bytes and the top bits of the code; each
// continuation byte adds six more. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
bool Cursor::Utf8Char(char32_t& out) {
    std::uint8_t lead = 0;
    if (!U8(lead)) return false;
    int extra = 0;
    if (lead < 0x80) {
        out = lead;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, out = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, out = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, out = lead & 0x07u;
    } else {
        return false;
    }
    for (int i = 0; i < extra; ++i) {
        std::uint8_t b = 0;
        if (!U8(b) || (b & 0xC0) != 0x80) return false;
        out = (out << 6) | (b & 0x3Fu);
    }
    return true;
}

namespace {

template <class T> bool ReadAs(Cursor& in, Value& out) {
    T v{};
    if (!in.Fixed(v)) return false;
    out = v;
    return true;
}

} // namespace

bool Cursor::Primitive(PrimitiveType type, Value& out) {
    switch (type) {
    case PrimitiveType::Boolean: {
        std::uint8_t b = 0;
        if (!U8(b)) return false;
        // Any nonzero byte reads as true. Sink writes true as 1, so another nonzero byte does not
        // survive a round trip.
        out = b != 0;
        return true;
    }
    case PrimitiveType::Byte:
        return ReadAs<std::uint8_t>(*this, out);
    case PrimitiveType::SByte:
        return ReadAs<std::int8_t>(*this, out);
    case PrimitiveType::Int16:
        return ReadAs<std::int16_t>(*this, out);
    case PrimitiveType::UInt16:
        return ReadAs<std::uint16_t>(*this, out);
    case PrimitiveType::Int32:
        return ReadAs<std::int32_t>(*this, out);
    case PrimitiveType::UInt32:
        return ReadAs<std::uint32_t>(*this, out);
    case PrimitiveType::Int64:
        return ReadAs<std::int64_t>(*this, out);
    case PrimitiveType::UInt64:
        return ReadAs<std::uint64_t>(*this, out);
    case PrimitiveType::Single:
        return ReadAs<float>(*this, out);
    case PrimitiveType::Double:
        return ReadAs<double>(*this, out);
    case PrimitiveType::Char: {
        Char c;
        if (!Utf8Char(c.code)) return false;
        out = c;
        return true;
    }
    case PrimitiveType::Decimal: {
        Decimal d;
        if (!Lps(d.text)) return false;
        out = std::move(d);
        return true;
    }
    case PrimitiveType::DateTime: {
        DateTime d;
        if (!Fixed(d.raw)) return false;
        out = d;
        return true;
    }
    case PrimitiveType::TimeSpan: {
        TimeSpan t;
        if (!Fixed(t.ticks)) return false;
        out = t;
        return true;
    }
    default:
        return false;
    }
}

void Sink::Lps(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        // The cast keeps the low eight bits, that is seven bits of length plus the continuation
        // flag. For 300 this writes AC, and the 2 left after the shift ends the prefix.
        U8(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}

void Sink::Utf8Char(char32_t code) {
    // The runtime's UTF-8 encoder replaces what is not a scalar value (a lone surrogate).
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = 0xFFFD;
    if (code < 0x80) {
        U8(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
        U8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
        U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        U8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
        U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else {
        U8(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
        U8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
        U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }
}

void Sink::Primitive(const Value& value) {
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Tested before the arithmetic branch because bool is an arithmetic type too and would
            // otherwise be copied there as raw memory. Null and Ref match no branch and write
            // nothing, so callers have to deal with them first.
            if constexpr (std::is_same_v<T, bool>) {
                U8(v ? 1 : 0);
            } else if constexpr (std::is_arithmetic_v<T>) {
                Fixed(v);
            } else if constexpr (std::is_same_v<T, Char>) {
                Utf8Char(v.code);
            } else if constexpr (std::is_same_v<T, Decimal>) {
                Lps(v.text);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                Fixed(v.raw);
            } else if constexpr (std::is_same_v<T, TimeSpan>) {
                Fixed(v.ticks);
            }
        },
        value);
}

} // namespace tf::nrbf::wire
