#pragma once
/// JsonFields: reads the members of one JSON object of a catalogue file into a record whose
/// initializers are the defaults. Missing keys keep the default; a wrong type, an unknown enum
/// name or (at Finish) an unknown key records the first fault in the shared FaultSink. Never throws.

#include "data/catalogue/Assets.h"
#include "data/catalogue/CatalogueError.h"
#include "data/catalogue/EnumNames.h"

#include <cstdint>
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
    /// The array at `key`, or nullptr when it is missing (a fault when `required`) or no array.
    const nlohmann::json* Array(std::string_view key, bool required);
    bool Has(std::string_view key) const;
    /// Records a fault when `key` is missing.
    void Require(std::string_view key);
    /// Records a fault for the first key that no Read, Array or Has asked for.
    void Finish();

    void Fail(std::string_view key, std::string reason) { sink.Fail(KeyPath(key), std::move(reason)); }
    std::string KeyPath(std::string_view key) const {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

private:
    const nlohmann::json* Find(std::string_view key);

    const nlohmann::json& object;
    std::string path;
    FaultSink& sink;
    std::set<std::string, std::less<>> known;
};

/// Parses `text`; a syntax error or a top level other than an object is recorded in `sink`.
std::optional<nlohmann::json> ParseObject(std::string_view text, FaultSink& sink);

} // namespace Pellam
