#pragma once
/// JsonFields: reads the members of one JSON object of a content file (catalogue, art, level) into a
/// record whose initializers are the defaults. Missing keys keep the default; a value that is not an
/// object, a wrong type, an unknown enum name or (at Finish) an unknown key records the first fault in
/// the shared FaultSink. Never throws.

#include "data/catalogue/Assets.h"
#include "data/catalogue/CatalogueError.h"
#include "data/catalogue/EnumNames.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

namespace Pellam {

/// Keeps the first fault of one file.
class FaultSink {
public:
    explicit FaultSink(std::string file) : file(std::move(file)) {}
    void Fail(std::string key, std::string reason) {
        if (!fault) fault = CatalogueError{file, std::move(key), std::move(reason)};
    }
    bool Failed() const { return fault.has_value(); }
    const std::optional<CatalogueError>& Fault() const { return fault; }

private:
    std::string file;
    std::optional<CatalogueError> fault;
};

class JsonFields {
public:
    /// `path` names the object in messages ("listCars[2]"); empty for the top level.
    JsonFields(const nlohmann::json& object, std::string path, FaultSink& sink);

    void Read(std::string_view key, std::int32_t& out);
    void Read(std::string_view key, float& out);
    void Read(std::string_view key, bool& out);
    void Read(std::string_view key, std::string& out);
    void Read(std::string_view key, Colour& out);
    /// A vector written as {"x": .., "y": .., "z": ..}.
    void Read(std::string_view key, glm::vec3& out);
    /// Enumerations are written by name ("GOLD") or by their stored number.
    template <typename E>
    requires std::is_enum_v<E>
    void Read(std::string_view key, E& out) {
        const nlohmann::json* value = Find(key);
        if (!value) return;
        if (value->is_string()) {
            if (auto parsed = EnumFromName<E>(value->get_ref<const std::string&>()))
                out = *parsed;
            else
                Fail(key, "unknown name \"" + value->get<std::string>() + "\"");
        } else if (value->is_number_integer()) {
            out = static_cast<E>(value->get<std::int64_t>());
            if (NameOf(out).empty()) Fail(key, "no such value " + value->dump());
        } else {
            Fail(key, "expected a name or a number");
        }
    }
    /// Enumerations written only by their number; `count` values from 0 are known.
    template <typename E>
    requires std::is_enum_v<E>
    void ReadNumbered(std::string_view key, E& out, int count) {
        const nlohmann::json* value = Find(key);
        if (!value) return;
        if (!value->is_number_integer()) return Fail(key, "expected an integer");
        const auto number = value->get<std::int64_t>();
        if (number < 0 || number >= count) return Fail(key, "no such value " + std::to_string(number));
        out = static_cast<E>(number);
    }
    /// Calls `each(element, path)` for every element of the array at `key`, until the first fault.
    template <typename Each> void ForEach(std::string_view key, Each each) {
        const nlohmann::json* value = Find(key);
        if (!value) return;
        if (!value->is_array()) return Fail(key, "expected an array");
        for (std::size_t i = 0; i < value->size() && !sink.Failed(); ++i)
            each((*value)[i], KeyPath(std::string(key) + "[" + std::to_string(i) + "]"));
    }
    /// The array at `key`, or nullptr when it is missing (a fault when `required`) or no array.
    const nlohmann::json* Array(std::string_view key, bool required);
    bool Has(std::string_view key) const;
    /// Records a fault when `key` is missing.
    void Require(std::string_view key);
    /// Records a fault for the first key that no Read, Array or Has asked for.
    void Finish();

    void Fail(std::string_view key, std::string reason) { sink.Fail(KeyPath(key), std::move(reason)); }
    std::string KeyPath(std::string_view key) const {
        if (path.empty()) return std::string(key);
        return key.empty() ? path : path + "." + std::string(key);
    }

private:
    const nlohmann::json* Find(std::string_view key);

    const nlohmann::json& object;
    std::string path;
    FaultSink& sink;
    std::set<std::string, std::less<>> known;
};

/// Reads `object` as {"x": .., "y": .., "z": ..} into `out`; `path` names it in messages.
void ReadVector(const nlohmann::json& object, std::string path, FaultSink& sink, glm::vec3& out);

/// Parses `text`; a syntax error or a top level other than an object is recorded in `sink`.
std::optional<nlohmann::json> ParseObject(std::string_view text, FaultSink& sink);

} // namespace Pellam
