/*
 * Builds made-up rider profiles from a name pool and a set of flag sprites, and looks up the
 * player's own country over the web. Awake claims the single instance, and GetFlagCountry and the
 * lookup go through Ensure, so both work with no manager in the scene. The name pool and the last
 * profile list are static and outlive the manager, while the flags belong to the instance. The
 * lookup runs in two steps, because the second request's URL is made from the first one's answer.
 */
#include "race/opponents/FakePlayerManager.h"

#include "art/FlagArt.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "io/Http.h"
#include "race/opponents/OpponentJson.h"
#include "ui/Sprite.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fmt/format.h>
#include <future>

namespace Pellam {
namespace {

constexpr const char* kTemplate = "FakePlayerDataManager";
constexpr float kGeoTimeoutSeconds = 10; // the second request has no time-out of its own: never hang

/// Waits frame by frame for a request on a worker thread.
tf::Routine Await(std::future<tf::HttpResponse>& request) {
    // A zero wait only polls, so the main thread keeps running frames while the worker is busy.
    // The future is held by reference and has to stay alive in the awaiting routine until this one
    // ends.
    while (request.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await tf::NextFrame{};
}

/// An address as the echo gives it: digits, hex letters, dots and colons (v4 or v6), nothing that
/// could change the geolocation URL.
bool IsAddress(const std::string& text) {
    return !text.empty() && text.size() <= 45 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':';
    });
}

std::string Lower(std::string text) {
    // Flag names are compared exactly, so a code such as "US" has to become "us" before it can
    // match. The unsigned char parameter matters, since tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trimmed(std::string text) {
    // Strips the end only, for a line break after the address; white space at the front stays and
    // makes IsAddress refuse the text.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

} // namespace

void RegisterFakePlayerTemplate(tf::Engine& engine) {
    engine.resources().RegisterTemplate(kTemplate, [](tf::SceneObject& root) {
        auto& manager = root.AddComponent<FakePlayerManager>();
        manager.flags = BuildFlags();
        manager.flagDefaults = BuildDefaultFlags();
    });
}

void FakePlayerManager::Awake() {
    // A second manager removes its whole object and leaves the first in place; returning here also
    // keeps it from being marked to survive scene changes.
    if (Instance && Instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    if (!gameObject().transform().parent()) engine().DontDestroyOnLoad(gameObject());
}

void FakePlayerManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the manager still in use.
    if (Instance == this) Instance = nullptr;
}

std::mt19937& FakePlayerManager::Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

FakePlayerManager& FakePlayerManager::Ensure(tf::Engine& engine) {
    if (Instance) return *Instance;
    if (!engine.resources().LoadTemplate(kTemplate)) RegisterFakePlayerTemplate(engine);
    // Awake sets Instance, so it has to run inside Instantiate for the dereference below to hold.
    engine.Instantiate(kTemplate);
    return *Instance;
}

std::string FakePlayerManager::GeneratedName(int i, std::mt19937& random) {
    std::uniform_int_distribution<int> number(10000, 99998);
    // The added term grows with i, from 1001 * 1 = 1001 to 1019 * 19 = 19361, so the numbers lie
    // between 11001 and 119359. Two names can still come out equal.
    return fmt::format("Player {}", number(random) + i * (i - 1000));
}

std::vector<FakePlayerData>& FakePlayerManager::NameDatas(tf::Engine& engine) {
    if (!nameDatas.empty()) return nameDatas;
    if (const auto text = engine.resources().LoadText("nickname"); text && !text->empty()) {
        std::string error;
        if (auto names = NameDatasFromJson(*text, &error))
            nameDatas = std::move(names->items);
        else
            tf::Log::Error(fmt::format("[FakePlayer] the nickname list is damaged: {}", error));
    }
    // Added even when the text is missing or damaged, so the pool is never left empty and the
    // emptiness test at the top doubles as the built-once mark.
    for (int i = 1001; i <= 1019; ++i)
        nameDatas.push_back({GeneratedName(i, Random()), {}, {}, {}});
    return nameDatas;
}

FakePlayerManager::SpriteRef FakePlayerManager::GetFlagCountry(tf::Engine& engine, const std::string& code) {
    FakePlayerManager& manager = Ensure(engine);
    for (const SpriteRef& flag : manager.flags)
        if (flag && flag->name == code) return flag;
    // With no match and no defaults the caller gets a null sprite.
    if (manager.flagDefaults.empty()) return nullptr;
    std::uniform_int_distribution<std::size_t> pick(0, manager.flagDefaults.size() - 1);
    return manager.flagDefaults[pick(Random())];
}

std::vector<FakePlayerBase>& FakePlayerManager::GetFakeUserData(int take) {
    tempUserFakes.clear();
    // Copies, so that shuffling and cutting leave the shared pool and the manager's flags in their
    // order.
    std::vector<FakePlayerData> names = NameDatas(engine());
    std::vector<SpriteRef> shuffledFlags = flags;
    std::shuffle(names.begin(), names.end(), Random());
    std::shuffle(shuffledFlags.begin(), shuffledFlags.end(), Random());
    const auto count = static_cast<std::size_t>(std::max(take, 0));
    names.resize(std::min(names.size(), count));
    shuffledFlags.resize(std::min(shuffledFlags.size(), count));
    for (std::size_t i = 0; i < count; ++i) {
        // With take 5 and 3 flags, places 4 and 5 are filled only if their names carry a country
        // code. A skipped place makes the list shorter and leaves no gap in it.
        if (i >= names.size() || (names[i].countryCode.empty() && i >= shuffledFlags.size())) {
            tf::Log::Error(fmt::format("[FakePlayer] no name or flag for profile {} of {}", i + 1, count));
            continue;
        }
        FakePlayerBase profile;
        profile.name = names[i].name;
        profile.countryCode = names[i].countryCode;
        profile.avatar =
            profile.countryCode.empty() ? shuffledFlags[i] : GetFlagCountry(engine(), profile.countryCode);
        tempUserFakes.push_back(std::move(profile));
    }
    return tempUserFakes;
}

tf::Routine FakePlayerManager::DOGetPlayerLocation(tf::Engine& engine,
                                                   std::function<void(FakePlayerData)> onDone, int timeOut) {
    Ensure(engine);
    FakePlayerData data;
    tf::Log::Info("Start get ip: " + ipEchoUrl);
    tf::HttpOptions echoOptions;
    echoOptions.timeoutSeconds = static_cast<float>(timeOut);
    // The worker gets copies, so it never reads the static URL while the main thread may change
    // it. A future from std::async joins its worker when destroyed, so dropping this routine
    // mid-request waits for the request to end.
    const std::string echoUrl = ipEchoUrl;
    auto echo =
        std::async(std::launch::async, [echoUrl, echoOptions] { return tf::HttpGet(echoUrl, echoOptions); });
    co_await Await(echo);
    const tf::HttpResponse echoed = echo.get();
    if (!echoed.ok) {
        tf::Log::Error("ipToGeoLocation: Error: " + echoed.error);
        if (onDone) onDone(data);
        co_return;
    }
    const std::string ip = Trimmed(echoed.body);
    if (ip.empty()) co_return;
    if (!IsAddress(ip)) {
        tf::Log::Error("ipToGeoLocation: Error: the echo's answer is not an address");
        if (onDone) onDone(data);
        co_return;
    }
    // Stored before the second request, so a failed location still reports the address.
    data.ipAddress = ip;
    std::string geoUrl = geoUrlPattern;
    if (const auto at = geoUrl.find("{0}"); at != std::string::npos) geoUrl.replace(at, 3, ip);
    tf::Log::Info("Start get data: " + geoUrl);
    tf::HttpOptions geoOptions;
    geoOptions.timeoutSeconds = kGeoTimeoutSeconds;
    auto geo =
        std::async(std::launch::async, [geoUrl, geoOptions] { return tf::HttpGet(geoUrl, geoOptions); });
    co_await Await(geo);
    const tf::HttpResponse located = geo.get();
    if (located.ok) {
        tf::Log::Info("GeoData:" + located.body);
        std::string error;
        const std::optional<GeoData> reply = GeoDataFromJson(located.body, &error);
        if (!reply)
            tf::Log::Error("GeoData: " + error);
        else if (reply->country.empty())
            tf::Log::Error("Unsuccessful GeoData request: " + located.body);
        else {
            tf::Log::Info(fmt::format("User's Country: \"{}\"; CountryCode: \"{}\"", reply->country,
                                      reply->countryCode));
            data.country = Lower(reply->country);
            data.countryCode = Lower(reply->countryCode);
        }
    } else {
        tf::Log::Error(": Error: " + located.error);
    }
    if (onDone) onDone(data);
}

} // namespace Pellam
