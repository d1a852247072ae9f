#pragma once
/// AdsController: the game's one advert controller, on the main scene. It initialises the advert
/// service, loads every format through its unit-id lists (falling through to the next id on a
/// failure), shows the splash, level-start and regular interstitials under the remote switches and
/// the pacing rule, rewarded videos for a reason (`ADTYPE`) and app-open adverts on the return to the
/// foreground; it stops time and fades the master volume out while a full-screen advert is up,
/// reports revenue to attribution and every advert step to analytics, and raises the events screens
/// listen to. The first created is `Instance` and survives scene changes; a later one destroys its
/// object. Main thread only; the services handed in must outlive it. Without a service nothing
/// loads and every show falls through to its follow-up.

#include "ads/AdSlot.h"
#include "ads/AdTypes.h"
#include "ads/RewardedAdverts.h"
#include "engine/Component.h"
#include "engine/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace tf {
class IAdService;
class IAttribution;
struct AdValue;
} // namespace tf

namespace Pellam {

class AdsController : public tf::Component, public RewardedAdverts {
public:
    static inline AdsController* Instance = nullptr;
    using Callback = std::function<void()>;

    // --- settings ------------------------------------------------------------------------------
    AD_MEDIATION Mediation = AD_MEDIATION::ADMOB;
    bool logDebug = false;
    std::string logPrefix = "[AdsController] ";
    bool useInterOpen = true;
    bool preloadInter = true;
    bool useInterStart = true;
    bool preloadReward = true;
    bool useAppOpen = true;
    bool preloadAdOpen = false;
    bool UseNativeInter = false;
    bool useMrecOpen = true;
    bool useSmallBanner = true;
    std::vector<std::string> inter_splash_android{"inter_splash"};
    std::vector<std::string> inter_android{"inter_default", "inter_backup"};
    std::vector<std::string> inter_start_android{"inter_start"};
    std::vector<std::string> reward_android{"reward_default", "reward_backup"};
    std::vector<std::string> openad_android{"openad_default"};
    std::vector<std::string> mrec_open_android{"mrec_open"};
    std::vector<std::string> mrec_android{"mrec_default"};
    std::vector<std::string> banner_android{"small_banner"};

    static constexpr float microValue = 1000000.0f;
    static constexpr float defaultDuration = 5;

    // --- run-time state ------------------------------------------------------------------------
    int adCount = 0;
    bool loadAllAds = false;
    bool gameLoaded = false;
    bool firstStart = true;
    double lastAdTime = 0; ///< unscaled seconds when the controller started
    bool isShowingAds = false;
    bool isShowingAppOpen = false;
    bool loadOpenAd = false;
    std::string currentPlacement = "start";
    ADTYPE currentAdType = ADTYPE::NONE;
    double timeLoadInter = 0; ///< unscaled seconds of the last interstitial request
    bool hideApp = false;
    /// Run when every regular interstitial unit id has failed.
    tf::Event<> OnInterFailed;

    // --- events --------------------------------------------------------------------------------
    tf::Event<> OnInterComplete; ///< holds the one follow-up of the interstitial on screen
    tf::Event<> OnInterLoaded;
    tf::Event<> OnRewardLoaded;
    tf::Event<> OnRewardNotReady;
    tf::Event<bool> OnAppOpenLoad;
    tf::Event<> OnFirstAdsLoaded;
    tf::Event<> OnNativeLoaded;
    tf::Event<> OnNativeClick;

    // --- remote switches and player ------------------------------------------------------------
    int CurrentLevel() const;
    int CurrentMode() const;
    float DurationBetweenAds() const;
    float TimeFirstInter() const;
    bool RemoveAds() const;
    bool DisabledAds() const;
    bool UseAdmobInter() const;
    bool UseAdmobReward() const;
    bool UseAdmobBanner() const;
    bool UseAdmobMrec() const;

    /// The services (not owned); set before the boot initialises adverts.
    void SetServices(tf::IAdService* adService, tf::IAttribution* attributionService);

    // --- operations ----------------------------------------------------------------------------
    void InitSplashInter(Callback _onLoaded = {});
    void InitGoogleAds();
    void InitIronsource(Callback _onComplete = {});
    void LoadAdmobAds();
    void ShowInterSplash(Callback _onComplete = {});
    void ShowInter(const std::string& place = "", Callback onSuccess = {});
    bool IsInterReady() const;
    void LoadAdmobInter(bool reset = true);
    void ShowInterStart();
    bool IsRewardReady() const;
    void ShowReward(ADTYPE _adtype) override;
    void LoadAdmobReward(bool reset = true);
    void LoadAdOpen(bool reset = true);
    bool OpenAdsReady() const;
    void ShowAdmobOpenAds();
    bool IsAppOpenAvailable() const;
    bool IsDuration();
    void SetVolumeFade(float endValue, float duration);
    static void SwapId(std::vector<std::string>& ids, const std::vector<std::string>& idOnline);

    ~AdsController() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void FirstAdverts();
    void FirstAdvertDone();
    void LoadSplashInter(bool reset);
    void LoadMrecOpen();
    void LoadMrecDefault();
    void LoadSmallBanner();
    void ShowAdmobInter(Callback onSuccess);
    void ShowAdmobReward();
    void OnAppStateChanged(bool foreground);
    void OnAdPaid(const tf::AdValue& value);
    void Mute();
    void Unmute();
    void Debug(const std::string& text) const;

    tf::IAdService* service = nullptr;
    tf::IAttribution* attribution = nullptr;
    Callback OnSplashLoad, OnSplashComplete, IrsInitSuccess;
    bool muted = false;
    bool registered = false;

    AdSlot inter{tf::AdFormat::Interstitial, inter_android};
    AdSlot interSplash{tf::AdFormat::Interstitial, inter_splash_android};
    AdSlot interStart{tf::AdFormat::Interstitial, inter_start_android};
    AdSlot rewardedAd{tf::AdFormat::Rewarded, reward_android};
    AdSlot openAd{tf::AdFormat::AppOpen, openad_android};
    AdSlot mrecOpen{tf::AdFormat::MediumRectangle, mrec_open_android};
    AdSlot mrecDefault{tf::AdFormat::MediumRectangle, mrec_android};
    AdSlot smallBanner{tf::AdFormat::Banner, banner_android};
};

} // namespace Pellam
