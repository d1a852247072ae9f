/*
 * Builds a PlayerModel from JSON, strictly: the keys of each object must be exactly the record's
 * members. PlayerFromJsonText parses the text, and PlayerFromJson walks the result with
 * JsonReader, one reader per object, recursing through ReadRecord for nested records and list
 * entries. Each reader carries the path of its object, so a fault names its full key. All readers
 * of one call share a single optional error, and once it is set the remaining members are skipped.
 * Unknown keys can be judged only after the visit, when the reader has noted every expected name.
 */
#include "data/save/RecordFields.h"
#include "data/save/SaveJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace Pellam {
namespace {

using Json = nlohmann::ordered_json;

// An integer in [lowest, highest], whichever signedness the parser gave it.
bool IntegerIn(const Json& value, std::int64_t lowest, std::int64_t highest) {
    // A number written with a fraction or exponent is parsed as floating point, so 3.0 is refused
    // even though its value is whole.
    if (!value.is_number_integer()) return false;
    // Unsigned values are compared as unsigned, because one above the int64 maximum would turn
    // negative if read as int64. Testing `highest` for a negative first stops it from becoming a
    // huge unsigned limit.
    if (value.is_number_unsigned())
        return highest >= 0 && value.get<std::uint64_t>() <= std::uint64_t(highest);
    return value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
}

/// Fills each visited member from one JSON object; keeps the first fault and then leaves the
/// remaining members alone.
class JsonReader {
public:
    JsonReader(const Json& in, std::string path, std::optional<SaveJsonError>& error)
        : in(in), path(std::move(path)), error(error) {}

    void operator()(std::string_view name, std::int32_t& out) {
        if (const Json* value = Field(name)) ReadInt32(*value, Key(name), out);
    }
    void operator()(std::string_view name, float& out) {
        const Json* value = Field(name);
        if (!value) return;
        if (!value->is_number()) return Fail(Key(name), "expected a number");
        const double number = value->get<double>();
        const float single = static_cast<float>(number);
        // Both forms are tested because a number such as 1e39 is finite as a double but too large
        // for a float.
        if (!std::isfinite(number) || !std::isfinite(single))
            return Fail(Key(name), "out of the float range");
        out = single;
    }
    void operator()(std::string_view name, bool& out) {
        const Json* value = Field(name);
        if (!value) return;
        if (!value->is_boolean()) return Fail(Key(name), "expected true or false");
        out = value->get<bool>();
    }
    void operator()(std::string_view name, std::string& out) {
        const Json* value = Field(name);
        if (!value) return;
        if (!value->is_string()) return Fail(Key(name), "expected a string");
        out = value->get<std::string>();
    }
    void operator()(std::string_view name, DateTime& out);
    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view name, E& out) {
        std::int32_t value = 0;
        const Json* field = Field(name);
        // The integer is not checked against the enumerators; only its type and the int32 range
        // are.
        if (field && ReadInt32(*field, Key(name), value)) out = static_cast<E>(value);
    }
    void operator()(std::string_view name, RemoteConfig& out) {
        if (const Json* value = Field(name)) ReadRecord(*value, Key(name), out, error);
    }
    template <class T> void operator()(std::string_view name, SavedList<T>& out) {
        const Json* value = Field(name);
        if (!value) return;
        // Starting from a fresh list drops any earlier capacity and version, so the shape does not
        // carry over from what `out` held before.
        out = SavedList<T>{};
        if (value->is_null()) {
            out.isNull = true;
            return;
        }
        if (!value->is_array()) return Fail(Key(name), "expected an array or null");
        out.items.resize(value->size());
        for (std::size_t i = 0; i < out.items.size() && !error; ++i)
            ReadRecord((*value)[i], Key(name) + "[" + std::to_string(i) + "]", out.items[i], error);
    }

    /// Fills `record` from the object `json` found at `path`; unknown keys are faults too.
    template <class R>
    static void ReadRecord(const Json& json, const std::string& path, R& record,
                           std::optional<SaveJsonError>& error) {
        if (error) return;
        if (!json.is_object()) {
            error = SaveJsonError{path, "expected an object"};
            return;
        }
        // The reader is a named object because RejectUnknownKeys needs the names that this same
        // reader collected during the visit.
        JsonReader reader(json, path, error);
        VisitFields(record, reader);
        reader.RejectUnknownKeys();
    }

private:
    std::string Key(std::string_view name) const {
        // The root has an empty path, so its members get no leading dot. Deeper keys grow step by
        // step: "levelData", then "levelData[2]", then "levelData[2].Mode".
        return path.empty() ? std::string(name) : path + "." + std::string(name);
    }
    void Fail(std::string key, std::string reason) {
        if (!error) error = SaveJsonError{std::move(key), std::move(reason)};
    }
    const Json* Field(std::string_view name) {
        if (error) return nullptr;
        // Noting the name here, in the one lookup that every overload goes through, keeps the list
        // of accepted keys in step with VisitFields.
        known.push_back(name);
        const auto found = in.find(name);
        if (found == in.end()) {
            Fail(Key(name), "missing");
            return nullptr;
        }
        // Points into the caller's JSON, so it holds only while that document is alive and
        // unchanged.
        return &*found;
    }
    bool ReadInt32(const Json& value, const std::string& key, std::int32_t& out) {
        if (!value.is_number_integer()) {
            Fail(key, "expected an integer");
            return false;
        }
        if (!IntegerIn(value, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max())) {
            Fail(key, "out of the int32 range");
            return false;
        }
        out = value.get<std::int32_t>();
        return true;
    }
    void RejectUnknownKeys() {
        // After a fault the visit stopped noting names, so valid later keys would look unknown.
        if (error) return;
        for (const auto& item : in.items()) {
            if (std::find(known.begin(), known.end(), item.key()) == known.end())
                return Fail(Key(item.key()), "unknown key");
        }
    }

    const Json& in;
    std::string path;
    std::optional<SaveJsonError>& error;
    std::vector<std::string_view> known;
};

void JsonReader::operator()(std::string_view name, DateTime& out) {
    const Json* value = Field(name);
    if (!value) return;
    const std::string key = Key(name);
    if (!value->is_object()) return Fail(key, "expected {\"ticks\": N, \"kind\": K}");
    // This object has no record type behind it, so its keys are checked by hand. Unknown keys are
    // looked for first: {"ticks": 5, "zone": 1} is reported for "zone", not for the missing
    // "kind".
    for (const auto& item : value->items()) {
        if (item.key() != "ticks" && item.key() != "kind") return Fail(key + "." + item.key(), "unknown key");
    }
    const auto ticks = value->find("ticks");
    const auto kind = value->find("kind");
    if (ticks == value->end()) return Fail(key + ".ticks", "missing");
    if (kind == value->end()) return Fail(key + ".kind", "missing");
    // The upper limit is the same one the graph reader applies, so both forms accept dates up to
    // the same tick.
    if (!IntegerIn(*ticks, 0, DateTime::MaxTicks))
        return Fail(key + ".ticks", "expected an integer from 0 to " + std::to_string(DateTime::MaxTicks));
    // Kind 3 is the runtime's "local, ambiguous" flag; files may carry it, so the form does too.
    if (!IntegerIn(*kind, 0, 3))
        return Fail(key + ".kind", "expected 0 (unspecified), 1 (UTC), 2 (local) or 3");
    out = {ticks->get<std::int64_t>(), static_cast<int>(kind->get<std::int64_t>())};
}

} // namespace

SaveJsonResult PlayerFromJson(const nlohmann::ordered_json& json) {
    PlayerModel player;
    std::optional<SaveJsonError> error;
    // With an empty root path, a document that is not an object gives a fault without a key, and
    // ToString shows the reason alone.
    JsonReader::ReadRecord(json, "", player, error);
    if (error) return *error;
    return player;
}

SaveJsonResult PlayerFromJsonText(std::string_view text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& fault) {
        // The empty key marks a syntax fault, which belongs to no member.
        return SaveJsonError{"", std::string("not valid JSON: ") + fault.what()};
    }
    return PlayerFromJson(json);
}

} // namespace Pellam
