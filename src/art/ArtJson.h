#pragma once
/// Readers for the value shapes of the art files, on top of the catalogue's JsonFields: colours
/// as "#rrggbb" or "#rrggbbaa", points as [x, y] or [x, y, z], numbers within a range, and
/// primitive parts. A fault is recorded in the fields' sink and the value keeps its default.

#include "art/PartDef.h"
#include "data/catalogue/JsonFields.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellam {

std::optional<Rgba> ParseHexColour(std::string_view text);

void ReadColour(JsonFields& fields, std::string_view key, Rgba& out);
/// [x, y] sets x and y; [x, y, z] also z (for a vec3, a missing z keeps the default).
void ReadPoint(JsonFields& fields, std::string_view key, glm::vec2& out);
void ReadPoint(JsonFields& fields, std::string_view key, glm::vec3& out);
void ReadInRange(JsonFields& fields, std::string_view key, float& out, float low, float high);
void ReadInRange(JsonFields& fields, std::string_view key, int& out, int low, int high);
/// A list of parts at `key` (missing: none). `path` names the enclosing object in messages.
void ReadParts(JsonFields& fields, std::string_view key, const std::string& path, FaultSink& sink,
               std::vector<PartDef>& out);
PartDef ReadPart(const nlohmann::json& object, const std::string& path, FaultSink& sink);

/// A name from a fixed list, stored as its value.
template <typename E> struct Choice {
    std::string_view name;
    E value;
};
template <typename E, std::size_t N>
void ReadChoice(JsonFields& fields, std::string_view key, const Choice<E> (&choices)[N], E& out) {
    if (!fields.Has(key)) return;
    std::string name;
    fields.Read(key, name);
    for (const Choice<E>& choice : choices)
        if (choice.name == name) {
            out = choice.value;
            return;
        }
    std::string known;
    for (const Choice<E>& choice : choices)
        known += (known.empty() ? "" : ", ") + std::string(choice.name);
    fields.Fail(key, "unknown name \"" + name + "\" (one of " + known + ")");
}

/// The array of objects at `key` of a file's top level; nullptr (with a fault) when missing.
const nlohmann::json* ReadObjectList(JsonFields& top, std::string_view key);

} // namespace Pellam
