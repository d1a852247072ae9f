#pragma once
/// UILoading: the loading screen. At boot its bar fills over `maxTimeLoad` seconds (fast once the
/// first adverts are in, or at once without network) and, when full and the router's boot is done,
/// shows the splash interstitial and then hands over to the gates and the garage. Afterwards it
/// covers scene switches and the wait for an app-open advert (given up after `TimeLoadOpenAds`
/// seconds). Tips rotate every `timeChangeText` seconds.

#include "ui_kit/PopupBase.h"

#include <string>
#include <vector>

namespace tf {
class Image;
class Text;
} // namespace tf

namespace Pellam {

class AdsController;

class UILoading : public PopupBase {
public:
    bool timerLoad = true; ///< boot mode: the bar is still filling
    tf::Image* imgFill = nullptr;
    std::vector<std::string> lstTip;
    tf::Text* txtTip = nullptr;
    int currentTip = 0;
    tf::SceneObject* imgLoadingAds = nullptr; ///< shown while an app-open advert loads
    float currentTime = 0;                    ///< seconds since the last tip change
    float timeChangeText = 2.5f;
    float currentTimeLoad = 0;
    float targetLoad = 0; ///< 1: the bar may run fast
    float maxTimeLoad = 30;
    float speedLoad = 50;

    UILoading();
    ~UILoading() override;
    float TimeLoadOpenAds() const;
    /// The end of the app-open wait: no advert came in time.
    void CancelLoadAd();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void UpdateBootBar();
    void ShowOpenAdWhenReady();
    tf::Routine CancelLoadAdAfter(float seconds);
    void NextTip();
    static void LoadGame();

    AdsController* adverts = nullptr;
    tf::RoutineId cancelLoadAd = 0;
};

} // namespace Pellam
