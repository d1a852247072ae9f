#pragma once
/// FakePlayerManager: made-up opponent profiles (a nickname, a country code and its flag) for
/// screens that show other players, and the player's own country from two web services (one that
/// echoes the caller's public address as plain text, one that geolocates an address as GeoData
/// JSON at <pattern with {0}>). Names come from the built-in "nickname" text plus 19 generated
/// "Player <number>" names; flags are sprites named by lower-case country code. The manager
/// survives scene changes; the first one made is `Instance`, and `Ensure` makes it from the
/// built-in template "FakePlayerDataManager" when there is none. Main thread only; the web
/// requests run on a worker thread each and are awaited frame by frame.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "race/opponents/FakePlayerData.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tf {
class Engine;
}

namespace Pellam {

class FakePlayerManager : public tf::Component {
public:
    using SpriteRef = std::shared_ptr<const tf::Sprite>;

    static inline FakePlayerManager* Instance = nullptr;
    static inline std::vector<FakePlayerData> nameDatas;
    static inline std::vector<FakePlayerBase> tempUserFakes;
    /// The public-address echo and the geolocation pattern ({0}: the address).
    static inline std::string ipEchoUrl = "https://api.ipify.org/";
    static inline std::string geoUrlPattern = "http://ip-api.com/json/{0}";

    std::vector<SpriteRef> flagDefaults;
    std::vector<SpriteRef> flags;

    static FakePlayerManager& Ensure(tf::Engine& engine);
    /// The name pool, built on first use: the "nickname" text's items, then 19 generated names.
    static std::vector<FakePlayerData>& NameDatas(tf::Engine& engine);
    /// "Player <n>" for i in 1001..1019: n = a random 10000..99998 + i * (i - 1000).
    static std::string GeneratedName(int i, std::mt19937& random);
    const std::vector<SpriteRef>& Flags() const { return flags; }
    /// The flag named `code` (exactly); a random default flag when there is none.
    static SpriteRef GetFlagCountry(tf::Engine& engine, const std::string& code);
    /// Up to `take` shuffled profiles, in the one shared list (copy it to keep it). A profile with
    /// no country code takes the shuffled flag of its place; places past the names or flags are
    /// logged and skipped.
    std::vector<FakePlayerBase>& GetFakeUserData(int take);
    /// Asks the two services for the player's country; `onDone` gets what was found (the address,
    /// and country and code lower-cased), empty fields where a request failed. An empty echo ends
    /// it without calling `onDone`.
    static tf::Routine DOGetPlayerLocation(tf::Engine& engine, std::function<void(FakePlayerData)> onDone,
                                           int timeOut);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::mt19937& Random();
};

/// The manager template with the drawn flags.
void RegisterFakePlayerTemplate(tf::Engine& engine);

} // namespace Pellam
