/*
 * Turns JSON values into colours, points, bounded numbers and object lists for the art loaders.
 * Values are parsed into locals and copied to the caller's variable once they pass, so a rejected
 * one never leaves it half written. Both ReadPoint forms share ReadNumbers, which checks length
 * and element types; the colour reader rests on ParseHexColour, which can be used without any
 * JSON.
 */
#include "art/ArtJson.h"

#include <array>
#include <charconv>
#include <fmt/format.h>

namespace Pellam {

using nlohmann::json;

std::optional<Rgba> ParseHexColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    Rgba colour{0, 0, 0, 1};
    // Each turn reads two digits after the '#'. "#ff8000" takes three turns, giving 1, 128/255
    // (about 0.502) and 0, and alpha keeps its 1; the nine-character form takes a fourth turn for
    // alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // Checking `end` matters: "1g" parses as 1 without an error but stops after one digit.
        if (error != std::errc{} || end != first + 2) return std::nullopt;
        colour[static_cast<glm::length_t>(i)] = static_cast<float>(value) / 255.0f;
    }
    return colour;
}

void ReadColour(JsonFields& fields, std::string_view key, Rgba& out) {
    if (!fields.Has(key)) return;
    std::string text;
    fields.Read(key, text); // a non-string is reported here, and the sink keeps the first fault
    if (auto colour = ParseHexColour(text))
        out = *colour;
    else
        fields.Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
}

namespace {

/// The numbers of a 2- or 3-element array, or nullopt with a fault.
std::optional<std::array<float, 3>> ReadNumbers(JsonFields& fields, std::string_view key, bool allowZ,
                                                std::size_t& count) {
    const json* value = fields.Array(key, false);
    if (!value) return std::nullopt;
    count = value->size();
    if (count != 2 && !(allowZ && count == 3)) {
        fields.Fail(key, allowZ ? "expected [x, y] or [x, y, z]" : "expected [x, y]");
        return std::nullopt;
    }
    // Starts as zeros, so [3, 4] gives {3, 4, 0}. `count` tells the caller whether that last 0 was
    // written in the file or is only filling.
    std::array<float, 3> numbers{};
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*value)[i].is_number()) {
            fields.Fail(key, "coordinates must be numbers");
            return std::nullopt;
        }
        numbers[i] = (*value)[i].get<float>();
    }
    return numbers;
}

} // namespace

void ReadPoint(JsonFields& fields, std::string_view key, glm::vec2& out) {
    std::size_t count = 0;
    if (auto n = ReadNumbers(fields, key, false, count)) out = {(*n)[0], (*n)[1]};
}

void ReadPoint(JsonFields& fields, std::string_view key, glm::vec3& out) {
    std::size_t count = 0;
    auto n = ReadNumbers(fields, key, true, count);
    if (!n) return;
    out.x = (*n)[0];
    out.y = (*n)[1];
    if (count == 3) out.z = (*n)[2];
}

// Both bounds are allowed: within 0 .. 1, a 1 is taken and 1.5 is a fault that leaves `out` alone.
void ReadInRange(JsonFields& fields, std::string_view key, float& out, float low, float high) {
    if (!fields.Has(key)) return;
    float value = out;
    fields.Read(key, value);
    if (value < low || value > high)
        return fields.Fail(key, fmt::format("must be within {} .. {}", low, high));
    out = value;
}

void ReadInRange(JsonFields& fields, std::string_view key, int& out, int low, int high) {
    if (!fields.Has(key)) return;
    std::int32_t value = out;
    fields.Read(key, value);
    if (value < low || value > high)
        return fields.Fail(key, fmt::format("must be within {} .. {}", low, high));
    out = value;
}

// One element of another type rejects the whole list, so callers can take every entry as an
// object. The fault names it by its index from 0: the third entry of "bikes" is "bikes[2]".
const json* ReadObjectList(JsonFields& top, std::string_view key) {
    const json* list = top.Array(key, true);
    if (!list) return nullptr;
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!(*list)[i].is_object()) {
            top.Fail(fmt::format("{}[{}]", key, i), "expected an object");
            return nullptr;
        }
    return list;
}

} // namespace Pellam
