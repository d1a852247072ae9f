#pragma once
/// LoadingInter: the one loader that puts an interstitial before a screen's action. A request is
/// served at once when an interstitial is ready; otherwise (with the remote UseAdmobInter on) the
/// countdown popup (`showCountdown`, the UILoadingAds popup in the game) covers the wait while a
/// fresh one loads, and the request is served
/// by whichever comes first: it loads, every unit id fails, or TimeLoadInter seconds of game time
/// pass. Serving means AdsController::ShowInter, which runs the follow-up after the advert (or at
/// once when none is shown), so the follow-up always runs exactly once. A new request replaces an
/// unserved one. The first created is `Instance`. Main thread only.

#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace Pellam {

class AdsController;

class LoadingInter : public tf::Component {
public:
    static inline LoadingInter* Instance = nullptr;

    float defaultTimeWait = 6; ///< seconds, without a data service
    std::string CurrentPlacement;
    std::function<void()> OnInterSuccess;
    /// The pending request has been served; set while idle, so a load nobody asked for shows nothing.
    bool showInter = true;
    /// Shows the countdown popup without hiding the others; none: the wait is not covered.
    std::function<void()> showCountdown;

    float TimeLoadInter() const;
    bool UseAdmobInter() const;

    /// Requests an interstitial for `placement`, then `OnSuccess`. With `startLevel`, only when the
    /// remote level-start rule allows one.
    void ShowInter(const std::string& placement, std::function<void()> OnSuccess, bool startLevel = false);
    /// Serves the pending request now (once).
    void ShowInterDelay();

    ~LoadingInter() override;

protected:
    void Awake() override;
    void Start() override;

private:
    tf::Routine ShowAfter(float seconds);

    AdsController* adverts = nullptr;
    tf::RoutineId timer = 0;
};

} // namespace Pellam
