/*
 * Renders a PlayerModel as JSON, keeping the stored member order because ordered_json retains
 * insertion order. JsonWriter::Record makes an object and lets VisitFields add each member to it,
 * calling itself for nested records and list entries. PlayerToJsonText prints the finished tree.
 */
#include "data/save/RecordFields.h"
#include "data/save/SaveJson.h"

#include <charconv>
#include <cmath>

namespace Pellam {
namespace {

using Json = nlohmann::ordered_json;

// The JSON library prints doubles, so hand it the double nearest to the float's shortest decimal:
// it prints that decimal back (0.7f comes out as 0.7, not 0.699999988079071).
Json ShortestFloat(float value) {
    // JSON has no notation for NaN or infinity, so these become null.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double nearest = value;
    // For 0.1f the text is "0.1" and the double nearest to that is printed as 0.1, whereas
    // widening the float directly would give 0.10000000149011612.
    std::from_chars(text, printed.ptr, nearest);
    return nearest;
}

class JsonWriter {
public:
    explicit JsonWriter(Json& out) : out(out) {}

    void operator()(std::string_view name, std::int32_t value) { Set(name, value); }
    void operator()(std::string_view name, float value) { Set(name, ShortestFloat(value)); }
    void operator()(std::string_view name, bool value) { Set(name, value); }
    void operator()(std::string_view name, const std::string& value) { Set(name, value); }
    void operator()(std::string_view name, const DateTime& value) {
        Json date = Json::object();
        date["ticks"] = value.ticks;
        date["kind"] = value.kind;
        Set(name, std::move(date));
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view name, E value) { Set(name, static_cast<std::int32_t>(value)); }
    void operator()(std::string_view name, const RemoteConfig& value) { Set(name, Record(value)); }
    template <class T> void operator()(std::string_view name, const SavedList<T>& list) {
        if (list.isNull) return Set(name, nullptr);
        Json items = Json::array();
        for (const T& item : list)
            items.push_back(Record(item));
        Set(name, std::move(items));
    }

    template <class R> static Json Record(const R& record) {
        Json object = Json::object();
        // The temporary writer only refers to `object`, which is complete once the visit returns.
        VisitFields(record, JsonWriter(object));
        return object;
    }

private:
    void Set(std::string_view name, Json value) { out.emplace(std::string(name), std::move(value)); }

    Json& out;
};

} // namespace

nlohmann::ordered_json PlayerToJson(const PlayerModel& player) {
    return JsonWriter::Record(player);
}

std::string PlayerToJsonText(const PlayerModel& player, int indent) {
    // By default dump throws on invalid UTF-8; the replace handler lets a damaged name still be
    // printed.
    return PlayerToJson(player).dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace Pellam
