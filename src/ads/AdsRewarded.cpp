// Rewarded videos and app-open adverts.
#include "ads/AdsController.h"
#include "analytics/FirebaseLogger.h"
#include "services/AdService.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

// Loads and shows rewarded videos and app-open adverts. ShowReward stores the advert type and
// placement in members, which the callbacks read later, and an earned reward goes out through
// OnRewardComplete with that type. App-open adverts start from OnAppStateChanged, which either
// shows the preloaded one or requests a load. isShowingAds and isShowingAppOpen keep an app-open
// advert from starting on top of another advert.
constexpr std::string_view kAdmob = "admob";

// Uses the enum value as an index, so the table must stay in the order of ADTYPE: value 4 gives
// REVIVE. A value past the end gives NONE. The result points at a string literal and stays valid
// after the call.
std::string_view NameOf(ADTYPE type) {
    constexpr std::string_view names[] = {
        "NONE",        "SPIN",      "FREE_COIN",   "SKIP_LEVEL", "REVIVE",       "CLAIM_X3",
        "UNLOCK_MODE", "CLAIM_CAR", "COMPLETE_X3", "TIME_UP",    "BUY_CAR",      "BUY_CHAR",
        "BUY_HELMET",  "BUY_WHEEL", "LUCKY_BOX",   "CLAIM_CHAR", "CLAIM_HELMET", "CLAIM_WHEEL"};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(names) ? names[index] : "NONE";
}

} // namespace

// --- rewarded ------------------------------------------------------------------------------------

void AdsController::LoadAdmobReward(bool reset) {
    if (reset) rewardedAd.ids = reward_android;
    Debug("Admob reward load");
    rewardedAd.Load(service, reset,
                    {[] { FirebaseLogger::RewardCall(kAdmob); },
                     [this] {
                         Debug("Admob reward load success");
                         FirebaseLogger::RewardReady(kAdmob);
                         OnRewardLoaded.Raise();
                     },
                     [this](const tf::AdError& error) {
                         // Logging only; listeners are told by OnRewardFailed in the callback that
                         // follows.
                         Debug("Admob reward load fail, message: " + error.message);
                         FirebaseLogger::RewardCallFail(kAdmob, error.code);
                     },
                     [this] { OnRewardFailed.Raise(); }});
}

bool AdsController::IsRewardReady() const {
    const bool network =
        Mediation == AD_MEDIATION::ADMOB || (Mediation == AD_MEDIATION::IRON && UseAdmobReward());
    return network && rewardedAd.Ready();
}

void AdsController::ShowReward(ADTYPE _adtype) {
    // Kept in members because the events arrive after this call has returned; a second call before
    // then would change what they report.
    currentAdType = _adtype;
    currentPlacement = std::string(NameOf(_adtype));
    if (Mediation == AD_MEDIATION::ADMOB) ShowAdmobReward();
}

// Shows the loaded video or raises OnRewardNotReady. ShowReward must have set the type and
// placement first. The reward has its own callback apart from closing, so closing the video does
// not by itself raise OnRewardComplete.
void AdsController::ShowAdmobReward() {
    FirebaseLogger::RewardShow(kAdmob, currentPlacement, CurrentLevel(), CurrentMode());
    if (!rewardedAd.Ready()) {
        FirebaseLogger::RewardShowNotReady(kAdmob, currentPlacement, CurrentLevel(), CurrentMode());
        // Prepares a later try; this request ends with OnRewardNotReady and is not taken up again
        // when the load succeeds.
        if (preloadReward) LoadAdmobReward(true);
        OnRewardNotReady.Raise();
        return;
    }
    // Both the close and the failure callback must lower this again; left up, it would make
    // OnAppStateChanged turn down every app-open advert.
    isShowingAds = true;
    service->Show(rewardedAd.ad, {[this] {
                                      FirebaseLogger::RewardShowSuccess(kAdmob, currentPlacement,
                                                                        CurrentLevel(), CurrentMode());
                                      Debug("Admob reward open: " + currentPlacement);
                                      Mute();
                                  },
                                  [this] {
                                      Debug("Admob reward close: " + currentPlacement);
                                      isShowingAds = false;
                                      Unmute();
                                      if (preloadReward) LoadAdmobReward(true);
                                  },
                                  [this](const tf::AdError& error) {
                                      Debug("Admob reward show fail, message: " + error.message);
                                      FirebaseLogger::RewardShowFail(kAdmob, currentPlacement, CurrentLevel(),
                                                                     CurrentMode(), error.code);
                                      isShowingAds = false;
                                      Unmute();
                                      if (preloadReward) LoadAdmobReward(true);
                                  },
                                  [this] { OnRewardComplete.Raise(true, currentAdType); },
                                  [this](const tf::AdValue& value) { OnAdPaid(value); }});
}

// --- app-open ------------------------------------------------------------------------------------

void AdsController::LoadAdOpen(bool reset) {
    if (reset) openAd.ids = openad_android;
    // The ids and the retry position are reset even when the load is refused, so a later call with
    // false starts at the first id.
    if (!gameLoaded) {
        // No app-open advert before the game has opened.
        if (reset) openAd.retry = 0;
        // Lowered because no load is under way; otherwise the next return to the foreground would
        // be ignored when adverts are not preloaded.
        loadOpenAd = false;
        return;
    }
    Debug("Admob openads load");
    openAd.Load(service, reset,
                {[] { FirebaseLogger::OpenadsCall(); },
                 [this] {
                     Debug("Admob load openads success");
                     FirebaseLogger::OpenadsReady();
                 },
                 [this](const tf::AdError& error) {
                     Debug("Admob load openads fail, reason: " + error.message);
                     FirebaseLogger::OpenadsFail(error.code);
                 },
                 [this] { loadOpenAd = false; }});
}

bool AdsController::IsAppOpenAvailable() const {
    return openAd.Ready();
}

// Adds the useAppOpen switch, while IsAppOpenAvailable answers for the loaded advert alone.
bool AdsController::OpenAdsReady() const {
    return useAppOpen && openAd.Ready();
}

// Acts only on a return to the foreground. With preloadAdOpen the advert is shown at once.
// Otherwise OnAppOpenLoad is raised with true and a load starts; its success callback only logs,
// so showing the advert takes a separate call to ShowAdmobOpenAds.
void AdsController::OnAppStateChanged(bool foreground) {
    if (!foreground || RemoveAds() || DisabledAds()) return;
    // Without preloading, a load already requested is not started a second time.
    if (loadOpenAd && !preloadAdOpen) return;
    // Leaving a full-screen advert can itself count as a return to the foreground, and the flags
    // keep an app-open advert from following it.
    if (isShowingAppOpen || isShowingAds || !useAppOpen) return;
    if (preloadAdOpen) return ShowAdmobOpenAds();
    // Raised before LoadAdOpen, which lowers it when the game has not loaded; in the other order
    // it would stay up with no load running.
    loadOpenAd = true;
    OnAppOpenLoad.Raise(true);
    LoadAdOpen(true);
}

void AdsController::ShowAdmobOpenAds() {
    Debug(fmt::format("Admob show open ads: {}", !isShowingAds));
    // Logged before the checks, so a request that is then turned down is counted too.
    FirebaseLogger::OpenadsShow();
    if (RemoveAds() || DisabledAds()) return;
    if (!openAd.Ready()) {
        FirebaseLogger::OpenadsNotReady();
        if (preloadAdOpen) LoadAdOpen(true);
        return;
    }
    // Common end for a close and a failure. The slot is cleared before a new load is requested.
    // Without preloading, OnAppOpenLoad with false closes what OnAppStateChanged announced with
    // true.
    auto finish = [this] {
        openAd.Clear();
        isShowingAppOpen = false;
        if (preloadAdOpen)
            LoadAdOpen(true);
        else
            OnAppOpenLoad.Raise(false);
    };
    // Set already here, not only when the advert opens, so a foreground change in between does not
    // start a second one.
    isShowingAppOpen = true;
    service->Show(openAd.ad, {[this] {
                                  Debug("Admob show openads success");
                                  isShowingAppOpen = true;
                                  FirebaseLogger::OpenadsShowSuccess();
                              },
                              [this, finish] {
                                  Debug("Admob openads close");
                                  finish();
                              },
                              [this, finish](const tf::AdError& error) {
                                  FirebaseLogger::OpenadsShowFail(error.code);
                                  Debug("Admob show openads fail, reason: " + error.message);
                                  finish();
                              },
                              {},
                              [this](const tf::AdValue& value) { OnAdPaid(value); }});
}

} // namespace Pellam
