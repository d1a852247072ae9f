/*
 * Sets up the single advert controller, starts the first adverts and keeps the pacing, muting and
 * revenue steps the shows rely on. `SetServices` must come before the init calls, since without a
 * service `InitSplashInter` goes straight to `FirstAdverts` and `InitGoogleAds` does nothing.
 * `FirstAdverts` starts or counts one gate advert, then either hands over to the splash
 * interstitial or loads the other formats and counts itself done; `adCount` gathers both halves.
 * The remote switches are read from the player on each call, so a changed value applies from the
 * next check.
 */
#include "ads/AdsController.h"

#include "analytics/FirebaseLogger.h"
#include "audio/AudioSystem.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/AdService.h"
#include "services/AttributionService.h"
#include "tween/TweenManager.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

constexpr std::string_view kAdmob = "admob";
constexpr std::string_view kInterSplash = "inter_splash";
constexpr std::string_view kMuteFade = "SetVolumeFade";

// Null until the data manager exists, which is why each accessor below carries its own fallback.
const PlayerModel* Player() {
    return DataManager::Instance ? &DataManager::Instance->player() : nullptr;
}

} // namespace

// --- registration --------------------------------------------------------------------------------

void AdsController::Awake() {
    // A duplicate returns before `registered` is set, so its destructor leaves `Instance`, the
    // time scale and the volume fade of the real controller alone.
    if (Instance && Instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    RewardedAdverts::Instance = this;
    registered = true;
    engine().DontDestroyOnLoad(gameObject());
}

AdsController::~AdsController() {
    // Done before the `registered` check, because a duplicate may have been given services too and
    // its handler captures `this`.
    if (service) service->OnAppStateChanged.RemoveAll(this);
    if (!registered) return;
    if (Instance == this) Instance = nullptr;
    *alive = false;
    // If the controller goes while an advert has the game muted, no `Unmute` will follow and the
    // time scale would stay at 0.
    if (muted) engine().SetTimeScale(1);
    engine().tweens().KillId(kMuteFade);
}

void AdsController::Start() {
    loadAllAds = false;
    adCount = 0;
    gameLoaded = false;
    firstStart = true;
    isShowingAds = false;
    // Pacing counts from here, so the first interstitial also has to wait.
    lastAdTime = time().unscaledTime;
    const float scale = service ? service->DeviceScale() : 0;
    const float width = service ? service->SafeWidth() : 0;
    ScreenScale = scale > 0 ? scale : 2.8125f;
    ScreenWidth = width > 0 ? width : 384;
}

void AdsController::SetServices(tf::IAdService* adService, tf::IAttribution* attributionService) {
    // Unsubscribing from the old service first keeps a repeated call from handling each state
    // change twice.
    if (service) service->OnAppStateChanged.RemoveAll(this);
    service = adService;
    attribution = attributionService;
    if (service)
        service->OnAppStateChanged.Add(
            [this](tf::AppState state) { OnAppStateChanged(state == tf::AppState::Foreground); }, this);
}

// --- remote switches and player ------------------------------------------------------------------

int AdsController::CurrentLevel() const {
    return Player() ? Player()->currentLevel : 0;
}
int AdsController::CurrentMode() const {
    return Player() ? Player()->currentMode : 1;
}
float AdsController::DurationBetweenAds() const {
    return Player() ? Player()->remoteConfig.DurationBetweenAds : defaultDuration;
}
float AdsController::TimeFirstInter() const {
    return Player() ? Player()->remoteConfig.TimeFirstInter : 1;
}
bool AdsController::RemoveAds() const {
    return Player() && Player()->removeAds;
}
// The `ShowInter` switch also turns off the small banner and the medium rectangles, which check
// this method.
bool AdsController::DisabledAds() const {
    return Player() && !Player()->remoteConfig.ShowInter;
}
bool AdsController::UseAdmobInter() const {
    return Player() && Player()->remoteConfig.UseAdmobInter;
}
bool AdsController::UseAdmobReward() const {
    return Player() && Player()->remoteConfig.UseAdmobReward;
}
bool AdsController::UseAdmobBanner() const {
    return Player() && Player()->remoteConfig.UseAdmobBanner;
}
bool AdsController::UseAdmobMrec() const {
    return Player() && Player()->remoteConfig.UseAdmobMrec;
}

// --- initialisation and first adverts ------------------------------------------------------------

void AdsController::InitSplashInter(Callback _onLoaded) {
    OnSplashLoad = std::move(_onLoaded);
    Debug(fmt::format("Admob first init open {}", kInterSplash));
    // Without a network there is nothing to wait for: the first adverts count as in.
    if (!service) return FirstAdverts();
    service->Initialize([this] {
        Debug(fmt::format("Admob first init open {} success", kInterSplash));
        FirstAdverts();
    });
}

void AdsController::InitGoogleAds() {
    Debug("Admob init");
    if (!service) return;
    service->Initialize([this] {
        Debug("Admob init success");
        LoadAdmobAds();
    });
}

// Starts no network here: the callback is run at once, before the method returns.
void AdsController::InitIronsource(Callback _onComplete) {
    IrsInitSuccess = std::move(_onComplete);
    if (IrsInitSuccess) IrsInitSuccess();
}

void AdsController::FirstAdverts() {
    const PlayerModel* player = Player();
    // With language and age both chosen there is no gate advert to load, so its half of the count
    // is given directly.
    if (player && player->chooseLang && player->chooseAge) {
        adCount += 1;
    } else if (useMrecOpen) {
        LoadMrecOpen(true);
    } else if (!player || player->firstStart) {
        LoadNativeFirstOpen(true);
    } else {
        LoadNativeAge(true);
    }
    // With interstitials on, the splash load takes over. Otherwise nothing is left to wait for,
    // and the second half is counted here.
    if (UseAdmobInter()) {
        LoadSplashInter(true);
        return;
    }
    LoadAdmobAds();
    FirstAdvertDone();
}

void AdsController::FirstAdvertDone() {
    adCount += 1;
    // For a returning player without interstitials, `FirstAdverts` adds 1 and this adds 1, so the
    // event is raised at once.
    if (adCount >= 2) OnFirstAdsLoaded.Raise();
}

void AdsController::LoadAdmobAds() {
    // Both `FirstAdverts` and `InitGoogleAds` lead here; the flag keeps the second call from
    // requesting everything again.
    if (loadAllAds) return;
    loadAllAds = true;
    if (useAppOpen && preloadAdOpen) LoadAdOpen(true);
    if (UseAdmobInter() && preloadInter) LoadAdmobInter(true);
    if (UseAdmobReward() && preloadReward) LoadAdmobReward(true);
    if (UseAdmobMrec()) LoadMrecDefault(true);
    if (UseAdmobBanner() && useSmallBanner) LoadSmallBanner(true);
}

// --- pacing, muting, revenue ---------------------------------------------------------------------

bool AdsController::IsDuration() {
    const double elapsed = time().unscaledTime - lastAdTime;
    if (firstStart) {
        firstStart = false;
        return TimeFirstInter() < elapsed;
    }
    return DurationBetweenAds() < elapsed;
}

void AdsController::SetVolumeFade(float endValue, float duration) {
    Debug(fmt::format("SetVolumeFade: {}", endValue));
    tf::TweenManager& tweens = engine().tweens();
    // Ends the previous fade first, so a mute and an unmute in quick succession do not both drive
    // the master volume.
    tweens.KillId(kMuteFade, true);
    tf::AudioSystem* audio = tf::AudioSystem::Of(engine());
    if (!audio) return;
    tweens
        .To<float>([audio] { return audio->masterVolume(); }, [audio](float v) { audio->SetMasterVolume(v); },
                   endValue, duration)
        .SetId(kMuteFade)
        .SetUpdate(true);
}

void AdsController::Mute() {
    muted = true;
    SetVolumeFade(0, 0.25f);
    engine().SetTimeScale(0);
}

void AdsController::Unmute() {
    muted = false;
    SetVolumeFade(1, 1);
    engine().SetTimeScale(1);
}

void AdsController::OnAdPaid(const tf::AdValue& value) {
    // Micros to whole units: 1500000 becomes 1.5. Attribution gets the double; the float division
    // serves only the log.
    const double revenue = static_cast<double>(value.valueMicros) / 1000000.0;
    Debug(fmt::format("Admob ad paid {} {}.", static_cast<float>(value.valueMicros) / microValue,
                      value.currencyCode));
    if (attribution)
        attribution->LogAdRevenue(
            {std::string(kAdmob), tf::MediationNetwork::GoogleAdMob, revenue, value.currencyCode, {}});
}

// Replaces ids by position; an empty online entry keeps the built-in id and surplus entries are
// ignored. {a, b} with {"", x, y} becomes {a, x}.
void AdsController::SwapId(std::vector<std::string>& ids, const std::vector<std::string>& idOnline) {
    for (std::size_t i = 0; i < ids.size() && i < idOnline.size(); ++i)
        if (!idOnline[i].empty()) ids[i] = idOnline[i];
}

void AdsController::Debug(const std::string& text) const {
    if (logDebug) tf::Log::Info(logPrefix + text);
}

} // namespace Pellam
