/*
 * Checks and converts the members of a JSON object, one typed Read per key. Each Read goes through
 * Find, which notes the key as known before the value is examined; Finish then compares the
 * object's keys with that set, so it must come after the last Read. Faults do not stop the
 * reading: they go to the shared sink, and the output keeps its earlier value when a scalar is
 * refused.
 */
#include "data/catalogue/JsonFields.h"

#include <cmath>
#include <limits>

namespace Pellam {

using nlohmann::json;

// `object` and `sink` are kept as references and must outlive this reader. The empty key makes
// KeyPath report the path of the object itself.
JsonFields::JsonFields(const json& object, std::string path, FaultSink& sink)
    : object(object), path(std::move(path)), sink(sink) {
    if (!object.is_object()) Fail("", "expected an object");
}

const json* JsonFields::Find(std::string_view key) {
    // Noted even when the key is absent or its value turns out to be wrong, so Finish does not
    // report it a second time as unknown.
    known.emplace(key);
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool JsonFields::Has(std::string_view key) const {
    return object.contains(key);
}

// Tests presence only; the type is checked by the Read for the same key. For a value that is no
// object this fails too, but the sink already holds the constructor's fault and keeps that one.
void JsonFields::Require(std::string_view key) {
    known.emplace(key);
    if (!object.contains(key)) Fail(key, "missing");
}

void JsonFields::Read(std::string_view key, std::int32_t& out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_number_integer()) return Fail(key, "expected an integer");
    // Taken as 64 bits so that the range can be tested before narrowing: 2147483648 is refused
    // here instead of wrapping to a negative number.
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return Fail(key, "out of the int32 range");
    out = static_cast<std::int32_t>(number);
}

void JsonFields::Read(std::string_view key, float& out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_number()) return Fail(key, "expected a number");
    const auto number = value->get<double>();
    // The negated comparison also refuses NaN, for which `<=` is false. A double such as 1e39 is
    // finite but exceeds the largest float.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) return Fail(key, "out of the float range");
    out = static_cast<float>(number);
}

void JsonFields::Read(std::string_view key, bool& out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_boolean()) return Fail(key, "expected true or false");
    out = value->get<bool>();
}

void JsonFields::Read(std::string_view key, std::string& out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_string()) return Fail(key, "expected a string");
    out = value->get<std::string>();
}

void JsonFields::Read(std::string_view key, Colour& out) {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_array() || value->size() != 4) return Fail(key, "expected [r, g, b, a]");
    // Parts are stored as they pass, so [0.5, 2, 0, 1] has already set red to 0.5 when the second
    // part fails.
    for (std::size_t i = 0; i < 4; ++i) {
        const json& part = (*value)[i];
        if (!part.is_number() || part.get<float>() < 0 || part.get<float>() > 1)
            return Fail(key, "colour parts must be numbers in 0..1");
        out[static_cast<glm::length_t>(i)] = part.get<float>();
    }
}

void JsonFields::Read(std::string_view key, glm::vec3& out) {
    if (const json* value = Find(key)) ReadVector(*value, KeyPath(key), sink, out);
}

// A nested reader on the same sink, so a fault in y of "spots[2].pos" is reported as
// "spots[2].pos.y". A missing component keeps its value in `out`, and Finish refuses extra keys
// such as "w".
void ReadVector(const json& object, std::string path, FaultSink& sink, glm::vec3& out) {
    JsonFields v(object, std::move(path), sink);
    v.Read("x", out.x);
    v.Read("y", out.y);
    v.Read("z", out.z);
    v.Finish();
}

const json* JsonFields::Array(std::string_view key, bool required) {
    const json* value = Find(key);
    if (!value) {
        if (required) Fail(key, "missing");
        return nullptr;
    }
    if (!value->is_array()) {
        Fail(key, "expected an array");
        return nullptr;
    }
    return value;
}

void JsonFields::Finish() {
    // The constructor has already recorded this case, and items() on an array would offer its
    // indexes as keys.
    if (!object.is_object()) return;
    for (const auto& [key, value] : object.items())
        if (!known.contains(key)) return Fail(key, "unknown key");
}

std::optional<json> ParseObject(std::string_view text, FaultSink& sink) {
    // With exceptions off, a syntax error yields a discarded value instead of a throw, so it must
    // be tested before the value is used.
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        sink.Fail("", "not valid JSON");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        sink.Fail("", "the top level must be an object");
        return std::nullopt;
    }
    return parsed;
}

} // namespace Pellam
