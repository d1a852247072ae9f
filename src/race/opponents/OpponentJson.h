#pragma once
/// The JSON forms of NameDatas ({"items":[{"name":..,"country":..,"countryCode":..,"ipAddress":..}]})
/// and GeoData (the geolocation service's object). Missing keys stay empty; text that is not JSON,
/// not an object, or has a value of the wrong type gives nullopt with the reason.

#include "race/opponents/FakePlayerData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Pellam {

std::optional<NameDatas> NameDatasFromJson(std::string_view text, std::string* error = nullptr);
std::optional<GeoData> GeoDataFromJson(std::string_view text, std::string* error = nullptr);

} // namespace Pellam
