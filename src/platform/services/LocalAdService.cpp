/*
 * Plays an advert network inside the process: configured behaviour decides whether loads and shows
 * succeed, and callbacks report it. Deliver stamps each callback with a due time; BeginFrame hands
 * the due ones to a worker thread, which puts them on the main-thread queue, so none runs inside
 * the call that caused it. Queued actions look their ad up again by handle, because it may have
 * been destroyed meanwhile. The mutex covers only the hand-over list and the busy flag; the ad
 * records and the delayed list have no lock and belong to the calling thread.
 */
#include "services/LocalAdService.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace tf {
namespace {

constexpr std::string_view kTag = "[LocalAds] ";
constexpr std::chrono::seconds kHandOverWait{1};
constexpr float kPhoneHeightPoints = 392; // a common landscape phone, in points
constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;

AdError ErrorOf(std::string code) {
    // The message is chosen before the return moves the code away. An unlisted code is kept and
    // gets the general message.
    std::string message = code == "no-fill"           ? "No ad to show."
                          : code == "network-error"   ? "The network is not reachable."
                          : code == "timeout"         ? "The ad request timed out."
                          : code == "invalid-request" ? "The ad request was invalid."
                                                      : "Internal error.";
    return {std::move(code), std::move(message)};
}

bool FullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

bool BannerView(AdFormat format) {
    return format == AdFormat::Banner || format == AdFormat::MediumRectangle;
}

NativeAdAssets PlainNative(int serial) {
    NativeAdAssets assets;
    assets.headline = serial % 2 ? "Trail Flip: new levels" : "Trail Flip";
    assets.body = "Flip it, land it, take the gold.";
    assets.callToAction = "PLAY";
    assets.advertiser = "Pellam";
    assets.starRating = 4.5;
    assets.store = "Google Play";
    assets.price = "Free";
    return assets;
}

} // namespace

LocalAdService::LocalAdService(MainThreadQueue& mainThread, LocalAdOptions options)
    : mainThread(mainThread), options(std::move(options)), random(this->options.behaviour.seed) {
    // Started in the body, after all member initialisers, because Run uses the members right away.
    worker = std::jthread([this](std::stop_token stop) { Run(stop); });
}

// The flag goes down first, so callbacks already on the main-thread queue, or raised by Dismiss,
// do nothing. The join then makes sure the worker has stopped using the members before they are
// destroyed.
LocalAdService::~LocalAdService() {
    *alive = false;
    if (stage && onScreen) stage->Dismiss();
    worker.request_stop();
    worker.join();
}

// --- calls from the game -------------------------------------------------------------------------

void LocalAdService::Initialize(InitCallback done) {
    Deliver([done = std::move(done)] {
        if (done) done();
    });
}

// Outcome, delay and handle are fixed at the call, but the ad is stored only when the delayed
// action runs. Until then CanShow is false for the handle and Destroy finds nothing. A failed load
// reports handle 0.
void LocalAdService::Load(const AdLoadRequest& request, LoadCallback done) {
    const std::optional<AdError> error = LoadOutcome(request);
    const double delay = options.behaviour.loadSeconds.For(request.format, request.unitId);
    const AdHandle handle = error ? 0 : ++lastHandle;
    Ad ad;
    ad.format = request.format;
    ad.unitId = request.unitId;
    if (BannerView(request.format)) {
        ad.size = request.format == AdFormat::MediumRectangle ? kMediumRectangle : request.size;
        ad.fixed = request.position;
    }
    if (!error && request.format == AdFormat::Native)
        ad.assets = views ? views->NativeCreative(request.unitId, natives) : PlainNative(natives);
    // Only native loads that succeed advance the serial, so a failed one does not skip a creative.
    if (!error && request.format == AdFormat::Native) ++natives;
    Deliver(
        [this, handle, error, ad = std::move(ad), done = std::move(done)] {
            if (handle) {
                Ad& stored = ads.insert_or_assign(handle, ad).first->second;
                // Placed before done runs, so the caller can already move or show the view from
                // its callback.
                if (BannerView(stored.format)) Redraw(handle, stored);
            }
            if (done) done(handle, error);
        },
        delay);
}

std::optional<AdError> LocalAdService::LoadOutcome(const AdLoadRequest& request) {
    // One draw per load, whatever the outcome, so a forced failure does not shift later fills.
    const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    // The first matching reason wins: being offline hides an empty unit id, and both come before a
    // configured failure.
    if (options.online && !options.online()) return ErrorOf("network-error");
    if (request.unitId.empty()) return ErrorOf("invalid-request");
    if (auto code = options.behaviour.FailureFor(request.format, request.unitId)) return ErrorOf(*code);
    // With a fill of 0.7 a draw of 0.65 loads and one of 0.75 is a no-fill; a fill of 0 refuses
    // each draw.
    if (draw >= options.behaviour.fill.For(request.format, request.unitId)) return ErrorOf("no-fill");
    return std::nullopt;
}

bool LocalAdService::CanShow(AdHandle ad) const {
    auto found = ads.find(ad);
    return found != ads.end() && found->second.state == AdState::Loaded;
}

void LocalAdService::Show(AdHandle handle, AdShowCallbacks callbacks) {
    auto found = ads.find(handle);
    if (found == ads.end() || found->second.state != AdState::Loaded) {
        FailShow(callbacks, {"not-ready", "The ad is not loaded or was already shown."});
        return;
    }
    Ad& ad = found->second;
    // Marked before the failure check, so an ad whose show fails is spent: a second try gets
    // "not-ready".
    ad.state = AdState::Used;
    if (options.behaviour.ShowFails(ad.format, ad.unitId)) {
        FailShow(callbacks, {"internal-error", "The ad could not be shown."});
        return;
    }
    // Stored only after the failure exits, since FailShow moves failedToShow out of the same
    // object.
    ad.callbacks = std::move(callbacks);
    StartShow(handle, ad);
}

// Queues opened and paid first and the presentation second; entries due in the same frame keep
// that order. A format that is not full screen stops after those two events, and its record stays
// until Destroy.
void LocalAdService::StartShow(AdHandle handle, Ad& ad) {
    ad.state = AdState::Showing;
    const AdValue value = ValueOf(ad.format);
    Deliver([this, handle, value] {
        auto found = ads.find(handle);
        if (found == ads.end()) return;
        AdShowCallbacks& callbacks = found->second.callbacks;
        if (callbacks.opened) callbacks.opened();
        if (callbacks.paid) callbacks.paid(value);
    });
    if (!FullScreen(ad.format)) return;
    const HouseAdRequest request{ad.format, ad.unitId,
                                 options.behaviour.countdownSeconds.For(ad.format, ad.unitId)};
    if (!stage) {
        // Without a stage the countdown stands for the whole advert, which then finishes as if
        // watched to the end.
        Deliver([this, handle] { FinishShow(handle, true); }, request.countdownSeconds);
        return;
    }
    onScreen = handle;
    // Presented once the opened event is out, as a real network opens its activity first.
    Deliver([this, handle, request] {
        // Destroy clears onScreen, so an ad destroyed before this action runs is not presented.
        if (onScreen != handle || !stage) return;
        // The presenter may hold this callback longer than the service lives, so the token is
        // checked before this is used.
        stage->Present(request, [this, handle, token = std::weak_ptr<bool>(alive)](bool rewardEarned) {
            if (auto live = token.lock(); live && *live) FinishShow(handle, rewardEarned);
        });
    });
}

void LocalAdService::FinishShow(AdHandle handle, bool rewardEarned) {
    if (onScreen == handle) onScreen = 0;
    auto found = ads.find(handle);
    if (found == ads.end()) return;
    // The presenter's answer alone is not enough: a reward reported for another format is ignored.
    const bool rewarded = rewardEarned && found->second.format == AdFormat::Rewarded;
    Deliver([this, handle, rewarded] {
        auto ad = ads.find(handle);
        if (ad == ads.end()) return;
        // The callbacks are moved out and the record erased before they run, so they can load,
        // show or destroy ads without disturbing an entry in use. The reward is reported before
        // the closing.
        AdShowCallbacks callbacks = std::move(ad->second.callbacks);
        ads.erase(ad);
        if (rewarded && callbacks.rewardEarned) callbacks.rewardEarned();
        if (callbacks.closed) callbacks.closed();
    });
}

void LocalAdService::FailShow(AdShowCallbacks& callbacks, AdError error) {
    Log::Info(fmt::format("{}show failed: {}", kTag, error.message));
    Deliver([failed = std::move(callbacks.failedToShow), error = std::move(error)] {
        if (failed) failed(error);
    });
}

// Removes the ad without reporting closed. Actions still queued for the handle find no record and
// do nothing. Handle 0, which failed loads report, is ignored.
void LocalAdService::Destroy(AdHandle handle) {
    if (!handle) return;
    if (onScreen == handle) {
        onScreen = 0;
        if (stage) stage->Dismiss();
    }
    auto found = ads.find(handle);
    if (found == ads.end()) return;
    if (views && BannerView(found->second.format)) views->RemoveBanner(handle);
    ads.erase(found);
}

// --- banner views and natives --------------------------------------------------------------------

void LocalAdService::SetViews(IHouseAdViews* houseViews) {
    views = houseViews;
    // An empty value differs from any shape, so the next BeginFrame places the banners again for
    // the new views.
    drawnFor.reset();
    if (!views) return;
    for (auto& [handle, ad] : ads)
        if (BannerView(ad.format)) Redraw(handle, ad);
}

void LocalAdService::SetViewEvents(AdHandle handle, AdViewEvents events) {
    if (auto found = ads.find(handle); found != ads.end()) found->second.viewEvents = std::move(events);
}

void LocalAdService::SetBannerVisible(AdHandle handle, bool visible) {
    auto found = ads.find(handle);
    if (found == ads.end() || !BannerView(found->second.format)) return;
    Ad& ad = found->second;
    if (ad.visible == visible) return;
    ad.visible = visible;
    Redraw(handle, ad);
    // Impression reports only the first time, so hiding a banner and showing it again does not
    // count twice.
    if (visible) Impression(handle, ad);
}

void LocalAdService::MoveBanner(AdHandle handle, BannerPosition position) {
    auto found = ads.find(handle);
    if (found == ads.end() || !BannerView(found->second.format)) return;
    // A fixed position takes precedence over an earlier custom offset.
    found->second.fixed = position;
    Redraw(handle, found->second);
}

void LocalAdService::MoveBanner(AdHandle handle, int x, int y) {
    auto found = ads.find(handle);
    if (found == ads.end() || !BannerView(found->second.format)) return;
    // Clearing the fixed position makes BannerRect use the custom offset, which counts in points
    // from the top-left corner of the safe area.
    found->second.fixed.reset();
    found->second.custom = {x, y};
    Redraw(handle, found->second);
}

AdSize LocalAdService::BannerPixels(AdHandle handle) const {
    auto found = ads.find(handle);
    if (found == ads.end() || !BannerView(found->second.format)) return {};
    // Any position would do here, since width and height do not depend on it.
    const Rect rect = BannerRect(found->second.size, BannerPosition::Top, {});
    return {rect.width, rect.height};
}

std::optional<AdFrame> LocalAdService::BannerFrame(AdHandle handle) const {
    auto found = ads.find(handle);
    if (found == ads.end() || !BannerView(found->second.format)) return std::nullopt;
    const Rect rect = BannerRect(found->second.size, found->second.fixed, found->second.custom);
    return AdFrame{rect.x, rect.y, rect.width, rect.height};
}

const NativeAdAssets* LocalAdService::NativeAssets(AdHandle handle) const {
    auto found = ads.find(handle);
    // The pointer leads into the stored record, so it must not be used after the ad is destroyed.
    return found != ads.end() && found->second.assets ? &*found->second.assets : nullptr;
}

void LocalAdService::NativeShown(AdHandle handle) {
    auto found = ads.find(handle);
    if (found != ads.end() && found->second.format == AdFormat::Native) Impression(handle, found->second);
}

void LocalAdService::NativeClicked(AdHandle handle) {
    auto found = ads.find(handle);
    if (found != ads.end() && found->second.format == AdFormat::Native) Clicked(handle);
}

void LocalAdService::Impression(AdHandle handle, Ad& ad) {
    if (ad.impressed) return;
    // Set before the delivery, so two calls within one frame still report one impression and one
    // payment.
    ad.impressed = true;
    const AdValue value = ValueOf(ad.format);
    Deliver([this, handle, value] {
        auto found = ads.find(handle);
        if (found == ads.end()) return;
        const AdViewEvents& events = found->second.viewEvents;
        if (events.impression) events.impression();
        if (events.paid) events.paid(value);
    });
}

void LocalAdService::Clicked(AdHandle handle) {
    Log::Info(fmt::format("{}advert {} clicked", kTag, handle));
    Deliver([this, handle] {
        auto found = ads.find(handle);
        if (found != ads.end() && found->second.viewEvents.clicked) found->second.viewEvents.clicked();
    });
}

LocalAdService::Shape LocalAdService::ScreenShape() const {
    const int width = options.screen ? options.screen->screenWidth : kDefaultWidth;
    const int height = options.screen ? options.screen->screenHeight : kDefaultHeight;
    Shape shape{width, height, 0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (!options.screen) return shape;
    const SafeArea& safe = options.screen->safeArea;
    // An empty safe area counts as none given, and the whole screen is used.
    if (safe.width <= 0 || safe.height <= 0) return shape;
    // The safe area counts from the bottom-left; banner views from the top-left.
    shape.safeLeft = std::clamp(safe.x, 0.0f, static_cast<float>(width));
    shape.safeWidth = std::clamp(safe.width, 0.0f, width - shape.safeLeft);
    const float bottom = std::clamp(safe.y, 0.0f, static_cast<float>(height));
    shape.safeHeight = std::clamp(safe.height, 0.0f, height - bottom);
    // With a height of 720, safe.y of 20 and safe.height of 660, the top inset is 720 - 20 - 660 =
    // 40.
    shape.safeTop = height - bottom - shape.safeHeight;
    return shape;
}

float LocalAdService::DeviceScale() const {
    return static_cast<float>(ScreenShape().height) / kPhoneHeightPoints;
}

float LocalAdService::SafeWidth() const {
    return ScreenShape().safeWidth / DeviceScale();
}

AdSize LocalAdService::PointsOf(AdSize size) const {
    if (size.width > 0 && size.height > 0) return size;
    // Anchored adaptive: the full safe width, 15 % of the screen height within 50..90 points.
    const float heightPoints = static_cast<float>(ScreenShape().height) / DeviceScale();
    // The scale comes from the screen height itself, so heightPoints is about 392 on any screen
    // and the banner 59 points high. At 1280 by 720 without insets its width is 696 points.
    return {static_cast<int>(SafeWidth()),
            std::clamp(static_cast<int>(std::ceil(heightPoints * 0.15f)), 50, 90)};
}

LocalAdService::Rect LocalAdService::BannerRect(AdSize size, std::optional<BannerPosition> fixed,
                                                glm::ivec2 custom) const {
    // A 320 by 50 point banner on a 1280 by 720 screen without insets becomes 588 by 92 pixels. At
    // Bottom its corner is at x = (1280 - 588) / 2 = 346 and y = 720 - 92 = 628.
    const Shape shape = ScreenShape();
    const float scale = DeviceScale();
    const AdSize points = PointsOf(size);
    const int w = static_cast<int>(std::lround(points.width * scale));
    const int h = static_cast<int>(std::lround(points.height * scale));
    const float left = shape.safeLeft, top = shape.safeTop;
    const float right = left + shape.safeWidth - w, bottom = top + shape.safeHeight - h;
    const float middleX = left + (shape.safeWidth - w) * 0.5f, middleY = top + (shape.safeHeight - h) * 0.5f;
    glm::vec2 at{left + custom.x * scale, top + custom.y * scale};
    if (fixed) {
        switch (*fixed) {
        case BannerPosition::Top:
            at = {middleX, top};
            break;
        case BannerPosition::Bottom:
            at = {middleX, bottom};
            break;
        case BannerPosition::TopLeft:
            at = {left, top};
            break;
        case BannerPosition::TopRight:
            at = {right, top};
            break;
        case BannerPosition::BottomLeft:
            at = {left, bottom};
            break;
        case BannerPosition::BottomRight:
            at = {right, bottom};
            break;
        case BannerPosition::Center:
            at = {middleX, middleY};
            break;
        }
    }
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), w, h};
}

void LocalAdService::Redraw(AdHandle handle, const Ad& ad) {
    if (!views) return;
    const Rect rect = BannerRect(ad.size, ad.fixed, ad.custom);
    // Sends the full state each time, hidden views included, so one call covers placing, moving,
    // showing and hiding.
    views->PlaceBanner(handle, {ad.format, ad.unitId, rect.x, rect.y, rect.width, rect.height, ad.visible},
                       [this, handle] { Clicked(handle); });
}

void LocalAdService::NotifyAppState(AppState state) {
    Deliver([this, state] { OnAppStateChanged.Raise(state); });
}

AdValue LocalAdService::ValueOf(AdFormat format) {
    // Indexed by the numeric value of AdFormat, so the order must follow the enum. The amounts are
    // millionths: 8000 is 0.008 USD.
    constexpr std::int64_t micros[kAdFormatCount] = {8000, 15000, 5000, 400, 900, 1200};
    return {micros[static_cast<std::size_t>(format)], "USD"};
}

// --- frame clock and worker ----------------------------------------------------------------------

void LocalAdService::Deliver(std::function<void()> action, double delay) {
    // The token is checked when the action runs, not when it is queued. The flag covers the time
    // inside the destructor, the failed lock the time after it.
    auto guarded = [token = std::weak_ptr<bool>(alive), action = std::move(action)] {
        if (auto live = token.lock(); live && *live) action();
    };
    // A negative delay counts as none. A delay of 0.5 at frame time 10 is due at 10.5: a frame at
    // 10.48 keeps it, one at 10.51 hands it over.
    delayed.push_back({frameTime + std::max(0.0, delay), std::move(guarded)});
}

void LocalAdService::BeginFrame(const Time& time) {
    // Set first, so the entries below are judged by this frame's time and later calls are stamped
    // with it.
    frameTime = time.unscaledTime;
    if (views && drawnFor != ScreenShape()) {
        // The window changed size: banner views follow, as a phone's do on rotation.
        drawnFor = ScreenShape();
        for (auto& [handle, ad] : ads)
            if (BannerView(ad.format)) Redraw(handle, ad);
    }
    std::vector<Delayed> waiting;
    std::unique_lock lock(mutex);
    // One pass into two lists keeps the order in which the entries were queued.
    for (Delayed& entry : delayed) {
        if (entry.dueAt > frameTime)
            waiting.push_back(std::move(entry));
        else
            handOver.push_back(std::move(entry.mainThreadAction));
    }
    delayed = std::move(waiting);
    // With nothing due, the frame does not wait for the worker.
    if (handOver.empty()) return;
    wake.notify_one();
    // The worker queues what is due before this frame runs the main-thread queue, so the same
    // calls give the same frames (the wait is a hand-over of a few microseconds).
    if (!idle.wait_for(lock, kHandOverWait, [this] { return handOver.empty() && !busy; }))
        Log::Warning(fmt::format("{}the worker is late: callbacks move to a later frame", kTag));
}

// True means the worker has passed everything on to the main-thread queue, not that the callbacks
// have run. Entries still waiting for their due time are not considered.
bool LocalAdService::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, timeout, [this] { return handOver.empty() && !busy; });
}

void LocalAdService::Run(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (true) {
        // The wait also ends on a stop request, which is checked first: whatever is still in
        // handOver is then not passed on.
        wake.wait(lock, stop, [this] { return !handOver.empty(); });
        if (stop.stop_requested()) return;
        std::deque<std::function<void()>> batch = std::exchange(handOver, {});
        // Raised under the same lock that empties handOver; otherwise a waiter could see an empty
        // list before the batch is on the main-thread queue.
        busy = true;
        // Released so that this mutex is not held during calls into the main-thread queue.
        lock.unlock();
        for (std::function<void()>& action : batch)
            mainThread.Enqueue(std::move(action));
        lock.lock();
        busy = false;
        idle.notify_all();
    }
}

} // namespace tf
