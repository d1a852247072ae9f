// The interstitials: splash, regular (paced) and level-start.
#include "ads/AdsController.h"
#include "analytics/FirebaseLogger.h"
#include "engine/Engine.h"
#include "services/AdService.h"

#include <cmath>
#include <fmt/format.h>

namespace Pellam {
namespace {

// Loads the splash and regular interstitials and shows those two plus the level-start one, with
// the outcomes handled in callbacks given to the slot's Load or to service->Show. LoadSplashInter
// also moves the boot on, through LoadAdmobAds and FirstAdvertDone. ShowInter checks the removal,
// switch and pacing gates, then hands the caller's follow-up to ShowAdmobInter, which shows the
// loaded advert or turns to the native panel. The shows keep isShowingAds set until the advert
// closes or fails, and OnAppStateChanged reads it to hold back app-open adverts.
constexpr std::string_view kAdmob = "admob";
constexpr std::string_view kIronsrc = "ironsrc";
constexpr std::string_view kInterSplash = "inter_splash";
constexpr std::string_view kInterStart = "inter_start";
constexpr std::string_view kStartPlace = "Start_Level";

// Lets call sites pass an empty follow-up: calling an empty std::function would throw
// std::bad_function_call.
void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

} // namespace

// --- loads ---------------------------------------------------------------------------------------

void AdsController::LoadSplashInter(bool reset) {
    // Only a reset takes the ids from inter_splash_android; a call with false goes on with the
    // list the slot already holds.
    if (reset) interSplash.ids = inter_splash_android;
    Debug(fmt::format("Admob {} load", kInterSplash));
    timeLoadInter = time().unscaledTime;
    if (!service || (reset && interSplash.ids.empty())) {
        // Nothing to request: the boot does not wait for a splash advert.
        LoadAdmobAds();
        // Reports the first advert as settled though none was requested; otherwise whatever waits
        // for that report would hear nothing on this path.
        FirstAdvertDone();
        return;
    }
    interSplash.Load(service, reset,
                     {[] { FirebaseLogger::InterCall(kAdmob); },
                      [this] {
                          // LoadAdmobInter writes the same timeLoadInter, so the elapsed time is
                          // read before LoadAdmobAds is called. The fraction is dropped: a load
                          // begun at 10.2 and ready at 13.9 comes to 3.
                          Debug(fmt::format("Admob {} load success: {}", kInterSplash,
                                            std::floor(time().unscaledTime - timeLoadInter)));
                          FirebaseLogger::InterReady(kAdmob);
                          LoadAdmobAds();
                          // Runs on success only, and returns before the boot hears that the
                          // advert is settled.
                          Run(OnSplashLoad);
                          FirstAdvertDone();
                      },
                      [this](const tf::AdError& error) {
                          // An error is only logged here; the boot steps sit in the next callback,
                          // so an error by itself does not move the boot on.
                          Debug(fmt::format("Admob {} load fail: {}", kInterSplash, error.message));
                          FirebaseLogger::InterCallFail(kAdmob, error.code);
                      },
                      [this] {
                          LoadAdmobAds();
                          FirstAdvertDone();
                      }});
}

// Loads the regular interstitial, taking its ids from inter_android on a reset. Listeners learn
// the outcome from OnInterLoaded or OnInterFailed. ShowAdmobInter calls this with true, if
// preloadInter is set, when it finds the slot empty and again after each show.
void AdsController::LoadAdmobInter(bool reset) {
    if (reset) inter.ids = inter_android;
    Debug("Admob inter load");
    timeLoadInter = time().unscaledTime;
    inter.Load(service, reset,
               {[] { FirebaseLogger::InterCall(kAdmob); },
                [this] {
                    Debug(fmt::format("Admob inter load success: {}",
                                      std::floor(time().unscaledTime - timeLoadInter)));
                    FirebaseLogger::InterReady(kAdmob);
                    OnInterLoaded.Raise();
                },
                [this](const tf::AdError& error) {
                    Debug("Admob inter load fail: " + error.message);
                    FirebaseLogger::InterCallFail(kAdmob, error.code);
                },
                [this] { OnInterFailed.Raise(); }});
}

// Tells only whether an advert is loaded; the gates in ShowInter can still turn a request down.
bool AdsController::IsInterReady() const {
    return inter.Ready();
}

// --- splash --------------------------------------------------------------------------------------

void AdsController::ShowInterSplash(Callback _onComplete) {
    // With adverts off or none loaded the follow-up runs at once, so the caller need not check
    // first.
    if (DisabledAds() || !UseAdmobInter() || !interSplash.Ready()) return Run(_onComplete);
    // Held in a member until the show ends. The end handler empties it before running it, so it
    // runs once and may itself store a new follow-up.
    OnSplashComplete = std::move(_onComplete);
    // Flagged like the other full-screen adverts so no app-open advert stacks on it.
    isShowingAds = true;
    const std::string place(kInterSplash);
    // Common end of the show. error is read only when failed is true, which is why the close
    // callback may pass a null pointer.
    auto finish = [this, place](bool failed, const tf::AdError* error) {
        if (failed) {
            Debug(fmt::format("Admob {} show fail, error: {}", place, error->message));
            FirebaseLogger::InterShowFail(kAdmob, place, CurrentLevel(), CurrentMode(), error->code);
        } else {
            Debug(fmt::format("Admob {} show success", place));
            FirebaseLogger::InterShowSuccess(kAdmob, place, CurrentLevel(), CurrentMode());
        }
        Unmute();
        // Lowered before the follow-up runs, so an advert started by the follow-up does not have
        // its own flag wiped.
        isShowingAds = false;
        // Run after a failure too: the boot waits for this follow-up.
        Run(std::exchange(OnSplashComplete, {}));
    };
    service->Show(interSplash.ad, {[this, place] {
                                       Debug(fmt::format("Admob {} show", place));
                                       FirebaseLogger::InterShow(kAdmob, place, CurrentLevel(),
                                                                 CurrentMode());
                                       Mute();
                                   },
                                   [finish] { finish(false, nullptr); },
                                   [finish](const tf::AdError& error) { finish(true, &error); },
                                   {},
                                   [this](const tf::AdValue& value) { OnAdPaid(value); }});
}

// --- regular -------------------------------------------------------------------------------------

void AdsController::ShowInter(const std::string& place, Callback onSuccess) {
    // Set before the gates, because ShowAdmobInter and its later callbacks read the placement from
    // this member.
    currentPlacement = place;
    std::string reason;
    // Each gate that refuses leaves a reason and falls through to Run(onSuccess) at the end, so
    // the game goes on whether or not an advert was shown.
    if (RemoveAds()) {
        reason = "Game controller not establish or removed ads";
    } else if (DisabledAds()) {
        reason = "Remote config not show interstitial";
    } else if (!IsDuration()) {
        reason = "Time less than duration config";
    } else if (Mediation == AD_MEDIATION::ADMOB) {
        return ShowAdmobInter(std::move(onSuccess));
    } else if (Mediation == AD_MEDIATION::IRON) {
        // No ironsrc advert is requested here: the request is logged and at once marked not ready.
        // When UseAdmobInter allows the fallback, ShowAdmobInter logs the same placement again
        // under admob.
        FirebaseLogger::InterShow(kIronsrc, place, CurrentLevel(), CurrentMode());
        FirebaseLogger::InterShowNotReady(kIronsrc, place, CurrentLevel(), CurrentMode());
        if (UseAdmobInter()) return ShowAdmobInter(std::move(onSuccess));
        reason = "Don't have interstitial, don't use admob inter";
    } else {
        return Run(onSuccess);
    }
    Debug(reason);
    Run(onSuccess);
}

// Shows the loaded regular advert. ShowInter must have set currentPlacement and passed the gates,
// as only readiness is checked here. The follow-up goes to one place: the native panel, Run or
// OnInterComplete.
void AdsController::ShowAdmobInter(Callback onSuccess) {
    // Logged per request, before readiness is known; the splash and level-start adverts log their
    // show when the advert opens.
    FirebaseLogger::InterShow(kAdmob, currentPlacement, CurrentLevel(), CurrentMode());
    if (!inter.Ready()) {
        FirebaseLogger::InterShowNotReady(kAdmob, currentPlacement, CurrentLevel(), CurrentMode());
        // Fills the slot for a later request; this one does not wait for the load.
        if (preloadInter) LoadAdmobInter(true);
        Debug("Don't have interstitial, use admob - don't use reward");
        if (UseNativeInter) return LoadNativeInter(std::move(onSuccess));
        return Run(onSuccess);
    }
    isShowingAds = true;
    // Drops handlers left from an earlier show, which would otherwise run again when this one
    // ends.
    OnInterComplete.Clear();
    if (onSuccess) OnInterComplete.Add(std::move(onSuccess));
    auto finish = [this](const tf::AdError* error) {
        if (error) {
            Debug("Admob inter show fail, error: " + error->message);
            FirebaseLogger::InterShowFail(kAdmob, currentPlacement, CurrentLevel(), CurrentMode(),
                                          error->code);
        } else {
            Debug("Admob inter close");
            FirebaseLogger::InterShowSuccess(kAdmob, currentPlacement, CurrentLevel(), CurrentMode());
        }
        // A failed show ends the same way as a closed one: callers wait for the follow-up.
        isShowingAds = false;
        // Raised once isShowingAds is down, so handlers find no advert marked as showing.
        OnInterComplete.Raise();
        OnInterComplete.Clear();
        // An AdMob interstitial can be shown once, so the next one is requested as soon as this
        // one ends.
        if (preloadInter) LoadAdmobInter(true);
        Unmute();
    };
    service->Show(inter.ad, {[this] {
                                 Debug("Admob inter show success");
                                 Mute();
                             },
                             [finish] { finish(nullptr); },
                             [finish](const tf::AdError& error) { finish(&error); },
                             {},
                             [this](const tf::AdValue& value) { OnAdPaid(value); }});
}

// --- level start ---------------------------------------------------------------------------------

void AdsController::ShowInterStart() {
    // This show takes no follow-up, so when adverts are off or none is loaded it simply returns
    // and the level is not held up.
    if (DisabledAds() || !UseAdmobInter() || !interStart.Ready()) return;
    isShowingAds = true;
    // Restores sound and the flag after a close and a failure alike. It does not request another
    // level-start advert.
    auto finish = [this](const tf::AdError* error) {
        if (error) {
            Debug(fmt::format("Admob {} show fail, error: {}", kInterStart, error->message));
            FirebaseLogger::InterShowFail(kInterStart, kStartPlace, CurrentLevel(), CurrentMode(),
                                          error->code);
        } else {
            Debug(fmt::format("Admob {} show success", kInterStart));
            FirebaseLogger::InterShowSuccess(kInterStart, kStartPlace, CurrentLevel(), CurrentMode());
        }
        Unmute();
        isShowingAds = false;
    };
    service->Show(interStart.ad, {[this] {
                                      Debug(fmt::format("Admob {} show", kInterStart));
                                      FirebaseLogger::InterShow(kInterStart, kStartPlace, CurrentLevel(),
                                                                CurrentMode());
                                      Mute();
                                  },
                                  [finish] { finish(nullptr); },
                                  [finish](const tf::AdError& error) { finish(&error); },
                                  {},
                                  [this](const tf::AdValue& value) { OnAdPaid(value); }});
}

} // namespace Pellam
