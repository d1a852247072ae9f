#pragma once
/// AdsController: the game's one advert controller, on the main scene. It initialises the advert
/// service, loads every format through its unit-id lists (falling through to the next id on a
/// failure), shows the splash, level-start and regular interstitials under the remote switches and
/// the pacing rule, rewarded videos for a reason (`ADTYPE`) and app-open adverts on the return to the
/// foreground; the small banner, the three medium rectangles (menu, result and gate screens) and
/// the native adverts the game lays out in its panels (`AdNativeViews`); it stops time and fades the master
/// volume out while a full-screen advert is up, reports revenue to attribution and every advert step to
/// analytics, and raises the events screens listen to. The first created is `Instance` and survives scene
/// changes; a later one destroys its object. Main thread only; the services handed in must outlive it.
/// Without a service nothing loads and every show falls through to its follow-up.

#include "ads/AdNativeViews.h"
#include "ads/AdSlot.h"
#include "ads/AdTypes.h"
#include "ads/RewardedAdverts.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/Rect.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace tf {
class IAdService;
class IAttribution;
struct Sprite;
class SceneObject;
struct AdValue;
} // namespace tf

namespace Pellam {

/// A banner view's frame (pixels from the top-left) on the canvas (pixels from the bottom-left).
tf::Rect AdFrameOnCanvas(const tf::AdFrame& frame, int screenHeight);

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
    std::vector<std::string> inter_splash_android{"inter_splash"};
    std::vector<std::string> inter_android{"inter_default", "inter_backup"};
    std::vector<std::string> inter_start_android{"inter_start"};
    std::vector<std::string> reward_android{"reward_default", "reward_backup"};
    std::vector<std::string> openad_android{"openad_default"};

    // banner views
    bool useSmallBanner = true;  ///< the bottom slot is a small banner (else the native banner panel)
    bool adaptiveBanner = false; ///< full-width adaptive banner, else the standard 320 x 50
    tf::BannerPosition small_banner_pos = tf::BannerPosition::Bottom;
    std::vector<std::string> small_banner_android{"small_banner"};
    bool useMrecDefault = true;
    RectanglePosition mrec_default_pos = RectanglePosition::BottomLeft;
    glm::ivec2 mrec_default_offset{0, 0};
    std::vector<std::string> mrec_default_android{"mrec_default", "mrec_default_backup"};
    bool useMrecOpen = true;
    RectanglePosition mrec_open_pos = RectanglePosition::BottomRight;
    glm::ivec2 mrec_open_offset{0, 0};
    std::vector<std::string> mrec_open_android{"mrec_open"};
    bool useMrecEndLevel = true;
    RectanglePosition mrec_end_level_pos = RectanglePosition::BottomLeft;
    glm::ivec2 mrec_end_level_offset{0, 0};
    std::vector<std::string> mrec_end_level_android{"mrec_end_level"};

    // natives
    bool useNativeOpen = true;
    std::vector<std::string> native_open_android{"native_open"};
    bool useNativeAge = true;
    std::vector<std::string> native_age_android{"native_age"};
    bool useNativeDefault = true;
    std::vector<std::string> native_default_android{"native_default", "native_default_backup"};
    bool useNativeLevel = true, useNativeDaily = true;
    std::vector<std::string> native_level_android{"native_level"};
    std::vector<std::string> native_daily_android{"native_daily"};
    std::vector<std::string> native_inter_android{"native_inter"};
    /// Makes a native full-screen panel on the main canvas (the template's copy); none: no panel.
    std::function<AdNativeViews*()> NativeInter;
    std::shared_ptr<const tf::Sprite> adIconSprite; ///< shown when a native advert has no icon
    float bannerSizeW = 2500, bannerSizeH = 240;    ///< the native banner's touch area
    int iconSizeW = 140;                            ///< largest icon side, pixels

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

    // banner views and natives
    bool showSmallBanner = false, showMrecDefault = false, showMrecOpen = false, showMrecEndLevel = false;
    int currentNativeRetry = 0, nativeOpenRetry = 0, nativeAgeRetry = 0;
    tf::AdHandle nativeAdDefault = 0, nativeAdOpen = 0;
    bool firstClickNative = false;
    float ScreenScale = 2.8125f; ///< pixels per point
    float ScreenWidth = 384;     ///< safe width, points

    // --- events --------------------------------------------------------------------------------
    tf::Event<> OnInterComplete; ///< holds the one follow-up of the interstitial on screen
    tf::Event<> OnInterLoaded;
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
    float BannerSizeScale() const;
    float ScreenRatio() const;
    float ScreenSafeRatio() const;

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
    bool IsRewardReady() const override;
    void ShowReward(ADTYPE _adtype) override;
    void LoadAdmobReward(bool reset = true) override;
    void LoadAdOpen(bool reset = true);
    bool OpenAdsReady() const;
    void ShowAdmobOpenAds();
    bool IsAppOpenAvailable() const;
    bool IsDuration();
    void SetVolumeFade(float endValue, float duration);
    static void SwapId(std::vector<std::string>& ids, const std::vector<std::string>& idOnline);

    // --- banner views ----------------------------------------------------------------------------
    void ShowSmallBanner();
    void HideSmallBanner();
    void DisplayBanner(bool active);
    void LoadSmallBanner(bool reset = true);
    void ShowMrecDefault(RectanglePosition showPos = RectanglePosition::None);
    void HideMrecDefault();
    void LoadMrecDefault(bool reset = true);
    void ShowMrecEndLevel(RectanglePosition showPos = RectanglePosition::None);
    void HideMrecEndLevel();
    void LoadMrecEndLevel(bool reset = true);
    void ShowMrecOpen(RectanglePosition showPos = RectanglePosition::None);
    void HideMrecOpen();
    void LoadMrecOpen(bool reset = true);
    /// Places a medium rectangle: `Left`/`Right` at worked-out points with `offset`, the others at
    /// the network's fixed positions; `None` and a missing view: nothing.
    void SetBannerPos(tf::AdHandle banner, RectanglePosition showPos, glm::ivec2 offset);
    /// Keeps the small banner clear of a safe area shorter than the screen.
    void SetSmallBannerPos(tf::AdHandle banner);
    /// The custom point, in points, `SetBannerPos` moves a banner of `pixels` to (`Left` and
    /// `Right`), for a device `scale` (pixels a point) and a safe width `a` in points.
    static glm::ivec2 CustomBannerPoint(float scale, float a, glm::ivec2 screen, tf::AdSize pixels,
                                        RectanglePosition showPos, glm::ivec2 offset);
    bool SmallBannerVisible() const;
    /// The pixels the bottom advert on screen takes from the bottom of the safe area: the small banner
    /// when it is anchored there, else the native banner panel while it shows (0: none there).
    int BottomBannerPixels() const;
    /// Where the bottom advert on screen (small banner or native banner panel) is drawn, in canvas
    /// pixels from the bottom-left; none when neither shows.
    std::optional<tf::Rect> BottomAdvertRect() const;
    bool MrecVisible(std::string_view slot) const;
    /// Where a visible medium rectangle of `slot` ("mrec_default", "mrec_end_level", "mrec_open") is drawn.
    std::optional<tf::AdFrame> MrecFrame(std::string_view slot) const;
    tf::AdHandle BannerOf(std::string_view slot) const;

    // --- natives -------------------------------------------------------------------------------
    void RequestNativeAd(const std::vector<std::string>& list, AdNativeViews* panel = nullptr,
                         bool reset = true);
    void RequestNativeDefault(AdNativeViews* _panel = nullptr);
    void RequestNativeLevel(AdNativeViews* _panel);
    void RequestNativeDaily(AdNativeViews* _panel);
    void LoadNativeFirstOpen(bool reset = true);
    void LoadNativeAge(bool reset = true);
    void SetNativeOpen(AdNativeViews* adNativePanel = nullptr);
    void LoadNativeInter(Callback OnSuccess = {});
    /// Binds a loaded native advert to a panel's views (nothing when either is missing).
    void SetNativeAds(tf::AdHandle advert, AdNativeViews* panel);
    float GetBannerSize() const { return bannerSizeH; }

    ~AdsController() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void FirstAdverts();
    void FirstAdvertDone();
    void LoadSplashInter(bool reset);
    void ShowAdmobInter(Callback onSuccess);
    void ShowAdmobReward();
    void OnAppStateChanged(bool foreground);
    void OnAdPaid(const tf::AdValue& value);
    void Mute();
    void Unmute();
    void Debug(const std::string& text) const;
    void LoadBannerView(AdSlot& slot, bool reset, const std::vector<std::string>& ids, std::string_view name,
                        const std::function<void()>& onLoaded, const std::function<void()>& onGaveUp);
    void ShowMrec(AdSlot& slot, bool& flag, std::string_view name, RectanglePosition pos, glm::ivec2 offset,
                  bool loadWhenMissing);
    void HideBannerView(AdSlot& slot, bool& flag, std::string_view name);
    bool MrecAllowed() const;
    void LoadGateNative(bool firstOpen, bool reset);
    void ExecuteInUpdate(std::function<void()> action);
    void ReplaceNative(tf::AdHandle& keep, tf::AdHandle advert);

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
    AdSlot mrecDefault{tf::AdFormat::MediumRectangle, mrec_default_android};
    AdSlot mrecEndLevel{tf::AdFormat::MediumRectangle, mrec_end_level_android};
    AdSlot bannerSmall{tf::AdFormat::Banner, small_banner_android};
    std::weak_ptr<AdNativeViews*> nativeFirstOpen;
    std::weak_ptr<AdNativeViews*> nativeBanner; ///< the panel the native banner requests fill
    std::vector<tf::AdHandle> nativeBound;      ///< adverts given to panels, destroyed with the controller
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Pellam
