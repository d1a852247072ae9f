#pragma once
/// Opponent profiles: a made-up player (name, country, code, address), the profile a list shows
/// (with its position, whether it is the real player and the flag), the name pool record of the
/// built-in "nickname" text, and the geolocation service's answer.

#include <memory>
#include <string>
#include <vector>

namespace tf {
struct Sprite;
}

namespace Pellam {

struct FakePlayerData {
    std::string name;
    std::string country;
    std::string countryCode;
    std::string ipAddress;
};

struct FakePlayerBase : FakePlayerData {
    bool isPlayer = false;
    int order = -1;
    std::shared_ptr<const tf::Sprite> avatar; ///< the flag
    FakePlayerBase Clone() const { return *this; }
};

struct NameDatas {
    std::vector<FakePlayerData> items;
};

struct GeoData {
    static constexpr const char* SuccessResult = "success";
    std::string status, country, countryCode, region, regionName, city, zip;
    double lat = 0, lon = 0;
    std::string timezone, isp, org, query;
};

} // namespace Pellam
