/*
 * Turns JSON text into name lists and geolocation replies. Both entry points hand a lambda to
 * Parse, which checks that the root is an object and turns exceptions into nullopt, so the field
 * readers can simply throw. Keys nobody asks for are ignored.
 */
#include "race/opponents/OpponentJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Pellam {
namespace {

using nlohmann::json;

void Text(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    // A null value counts as a missing key: out keeps what it held, which for the callers here is
    // the new struct's default.
    if (it == object.end() || it->is_null()) return;
    if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a string");
    out = it->get<std::string>();
}

void Number(const json& object, const char* key, double& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
    out = it->get<double>();
}

template <typename Read>
auto Parse(std::string_view text, std::string* error, Read read) -> decltype(read(json{})) {
    try {
        const json root = json::parse(text);
        if (!root.is_object()) throw std::invalid_argument("not a JSON object");
        return read(root);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace

std::optional<NameDatas> NameDatasFromJson(std::string_view text, std::string* error) {
    return Parse(text, error, [](const json& root) -> std::optional<NameDatas> {
        NameDatas names;
        const auto items = root.find("items");
        if (items == root.end()) return names;
        if (!items->is_array()) throw std::invalid_argument("\"items\" is not an array");
        for (const json& item : *items) {
            // One bad item refuses the whole list, including the entries already read, because the
            // exception leaves before names is returned.
            if (!item.is_object()) throw std::invalid_argument("an item is not an object");
            FakePlayerData& entry = names.items.emplace_back();
            Text(item, "name", entry.name);
            Text(item, "country", entry.country);
            Text(item, "countryCode", entry.countryCode);
            Text(item, "ipAddress", entry.ipAddress);
        }
        return names;
    });
}

std::optional<GeoData> GeoDataFromJson(std::string_view text, std::string* error) {
    return Parse(text, error, [](const json& root) -> std::optional<GeoData> {
        GeoData geo;
        Text(root, "status", geo.status);
        Text(root, "country", geo.country);
        Text(root, "countryCode", geo.countryCode);
        Text(root, "region", geo.region);
        Text(root, "regionName", geo.regionName);
        Text(root, "city", geo.city);
        Text(root, "zip", geo.zip);
        Number(root, "lat", geo.lat);
        Number(root, "lon", geo.lon);
        Text(root, "timezone", geo.timezone);
        Text(root, "isp", geo.isp);
        Text(root, "org", geo.org);
        Text(root, "query", geo.query);
        return geo;
    });
}

} // namespace Pellam
