#pragma once
/// LocalAdService: the desktop stand-in of the advert network.
/// Supports: every format and unit id on the networks the game names; loads that fill or fail as the
/// AdsStandInConfig says (chance of fill, forced error codes, latency in unscaled frame time, so the
/// engine must drive it as a system), drawn from a seeded generator at the load call so a run is
/// reproducible; no fill at all offline; shows of full-screen formats through the game's
/// IHouseAdPresenter (without one, an advert closes itself, rewarded, after its countdown); forced
/// show failures; a paid event per impression; the application's foreground/background changes.
/// Every callback is handed from the network's worker thread to the engine's main-thread queue, at
/// the first frame whose start is at or after its time: it runs in that frame's queue, never inside
/// the call that caused it.
/// Banner views are drawn by the game's IHouseAdViews at the pixels the network works out from the
/// screen and its safe area (without views they are only kept); natives carry the assets the views
/// make up (plain text ones without). The device scale is the screen height over 392 points, the
/// height of a common landscape phone.
/// Not supported: real creatives, click-through, frequency caps of its own.

#include "engine/AppInfo.h"
#include "engine/EngineSystem.h"
#include "engine/MainThreadQueue.h"
#include "services/AdService.h"
#include "services/AdsStandInConfig.h"
#include "services/HouseAdPresenter.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tf {

struct LocalAdOptions {
    AdsStandInConfig behaviour;
    std::function<bool()> online; ///< asked at each load (main thread); none: always online
    const AppInfo* screen = nullptr; ///< screen size and safe area; none: 1280 x 720, all safe
};

class LocalAdService final : public IAdService, public EngineSystem {
public:
    LocalAdService(MainThreadQueue& mainThread, LocalAdOptions options);
    /// Stops the worker; callbacks not yet on the main-thread queue are dropped, queued ones do nothing.
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    /// Not owned; nullptr (the default) lets adverts close themselves. Set before showing.
    void SetPresenter(IHouseAdPresenter* presenter) { stage = presenter; }
    /// Not owned; nullptr (the default): banner views are not drawn, natives are plain text.
    void SetViews(IHouseAdViews* houseViews);

    void Initialize(InitCallback done) override;
    void Load(const AdLoadRequest& request, LoadCallback done) override;
    bool CanShow(AdHandle ad) const override;
    void Show(AdHandle ad, AdShowCallbacks callbacks) override;
    void Destroy(AdHandle ad) override;

    void SetViewEvents(AdHandle ad, AdViewEvents events) override;
    void SetBannerVisible(AdHandle ad, bool visible) override;
    void MoveBanner(AdHandle ad, BannerPosition position) override;
    void MoveBanner(AdHandle ad, int x, int y) override;
    AdSize BannerPixels(AdHandle ad) const override;
    std::optional<AdFrame> BannerFrame(AdHandle ad) const override;
    const NativeAdAssets* NativeAssets(AdHandle ad) const override;
    void NativeShown(AdHandle ad) override;
    void NativeClicked(AdHandle ad) override;
    float DeviceScale() const override;
    float SafeWidth() const override;

    /// Where a banner view of `size` points sits, in pixels from the screen's top-left: at a fixed
    /// position, or at custom points from the safe area's top-left.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    Rect BannerRect(AdSize size, std::optional<BannerPosition> fixed, glm::ivec2 custom) const;
    /// A size in points with the adaptive width and height filled in.
    AdSize PointsOf(AdSize size) const;

    /// Main thread: the window gained or lost the focus, or the system moved the app.
    void NotifyAppState(AppState state);

    /// Hands work whose delay has passed to the worker.
    void BeginFrame(const Time& time) override;

    /// Blocks until the worker has handed everything due to the main-thread queue, at most
    /// `timeout`. For tests; false on time-out.
    bool WaitIdle(std::chrono::milliseconds timeout);

    /// Revenue the network reports for one impression of `format`.
    static AdValue ValueOf(AdFormat format);

private:
    enum class AdState { Loaded, Showing, Used };
    struct Ad {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        AdState state = AdState::Loaded;
        AdShowCallbacks callbacks;
        // banner views and natives
        AdViewEvents viewEvents;
        AdSize size{};
        std::optional<BannerPosition> fixed;
        glm::ivec2 custom{0};
        bool visible = false;
        bool impressed = false;
        std::optional<NativeAdAssets> assets;
    };
    struct Delayed {
        double dueAt;
        std::function<void()> mainThreadAction;
    };

    /// Main thread: `action` reaches the main-thread queue through the worker, `delay` seconds on.
    void Deliver(std::function<void()> action, double delay = 0);
    void Run(std::stop_token stop);
    std::optional<AdError> LoadOutcome(const AdLoadRequest& request);
    void StartShow(AdHandle handle, Ad& ad);
    void FinishShow(AdHandle handle, bool rewardEarned);
    void FailShow(AdShowCallbacks& callbacks, AdError error);
    void Redraw(AdHandle handle, const Ad& ad);
    void Impression(AdHandle handle, Ad& ad);
    void Clicked(AdHandle handle);
    struct Shape {
        int width, height;
        float safeLeft, safeTop, safeWidth, safeHeight; ///< pixels, from the top-left
        bool operator==(const Shape&) const = default;
    };
    Shape ScreenShape() const;

    MainThreadQueue& mainThread;
    LocalAdOptions options;
    IHouseAdPresenter* stage = nullptr;
    IHouseAdViews* views = nullptr;
    std::optional<Shape> drawnFor; ///< the screen shape the banner views were last placed for
    int natives = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true); ///< checked by queued main-thread work
    std::mt19937 random;
    std::unordered_map<AdHandle, Ad> ads; ///< main thread only
    AdHandle lastHandle = 0;
    AdHandle onScreen = 0;
    double frameTime = 0;
    std::vector<Delayed> delayed;

    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> handOver; ///< main-thread actions waiting for the worker
    bool busy = false;

    std::jthread worker; // last: started after, and joined before, everything it uses
};

} // namespace tf
