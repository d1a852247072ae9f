#include "services/LocalAdService.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <fmt/format.h>

namespace tf {
namespace {

constexpr std::string_view kTag = "[LocalAds] ";
constexpr std::chrono::seconds kHandOverWait{1};

AdError ErrorOf(std::string code) {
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

} // namespace

LocalAdService::LocalAdService(MainThreadQueue& mainThread, LocalAdOptions options)
    : mainThread(mainThread), options(std::move(options)), random(this->options.behaviour.seed) {
    worker = std::jthread([this](std::stop_token stop) { Run(stop); });
}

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

void LocalAdService::Load(const AdLoadRequest& request, LoadCallback done) {
    const std::optional<AdError> error = LoadOutcome(request);
    const double delay = options.behaviour.loadSeconds.For(request.format, request.unitId);
    const AdHandle handle = error ? 0 : ++lastHandle;
    Deliver(
        [this, handle, error, request, done = std::move(done)] {
            if (handle) ads.insert_or_assign(handle, Ad{request.format, request.unitId, AdState::Loaded, {}});
            if (done) done(handle, error);
        },
        delay);
}

std::optional<AdError> LocalAdService::LoadOutcome(const AdLoadRequest& request) {
    // One draw per load, whatever the outcome, so a forced failure does not shift later fills.
    const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    if (options.online && !options.online()) return ErrorOf("network-error");
    if (request.unitId.empty()) return ErrorOf("invalid-request");
    if (auto code = options.behaviour.FailureFor(request.format, request.unitId)) return ErrorOf(*code);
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
    ad.state = AdState::Used;
    if (options.behaviour.ShowFails(ad.format, ad.unitId)) {
        FailShow(callbacks, {"internal-error", "The ad could not be shown."});
        return;
    }
    ad.callbacks = std::move(callbacks);
    StartShow(handle, ad);
}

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
        Deliver([this, handle] { FinishShow(handle, true); }, request.countdownSeconds);
        return;
    }
    onScreen = handle;
    // Presented once the opened event is out, as a real network opens its activity first.
    Deliver([this, handle, request] {
        if (onScreen != handle || !stage) return;
        stage->Present(request, [this, handle, token = std::weak_ptr<bool>(alive)](bool rewardEarned) {
            if (auto live = token.lock(); live && *live) FinishShow(handle, rewardEarned);
        });
    });
}

void LocalAdService::FinishShow(AdHandle handle, bool rewardEarned) {
    if (onScreen == handle) onScreen = 0;
    auto found = ads.find(handle);
    if (found == ads.end()) return;
    const bool rewarded = rewardEarned && found->second.format == AdFormat::Rewarded;
    Deliver([this, handle, rewarded] {
        auto ad = ads.find(handle);
        if (ad == ads.end()) return;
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

void LocalAdService::Destroy(AdHandle handle) {
    if (!handle) return;
    if (onScreen == handle) {
        onScreen = 0;
        if (stage) stage->Dismiss();
    }
    ads.erase(handle);
}

void LocalAdService::NotifyAppState(AppState state) {
    Deliver([this, state] { OnAppStateChanged.Raise(state); });
}

AdValue LocalAdService::ValueOf(AdFormat format) {
    constexpr std::int64_t micros[kAdFormatCount] = {8000, 15000, 5000, 400, 900, 1200};
    return {micros[static_cast<std::size_t>(format)], "USD"};
}

// --- frame clock and worker ----------------------------------------------------------------------

void LocalAdService::Deliver(std::function<void()> action, double delay) {
    auto guarded = [token = std::weak_ptr<bool>(alive), action = std::move(action)] {
        if (auto live = token.lock(); live && *live) action();
    };
    delayed.push_back({frameTime + std::max(0.0, delay), std::move(guarded)});
}

void LocalAdService::BeginFrame(const Time& time) {
    frameTime = time.unscaledTime;
    std::vector<Delayed> waiting;
    std::unique_lock lock(mutex);
    for (Delayed& entry : delayed) {
        if (entry.dueAt > frameTime)
            waiting.push_back(std::move(entry));
        else
            handOver.push_back(std::move(entry.mainThreadAction));
    }
    delayed = std::move(waiting);
    if (handOver.empty()) return;
    wake.notify_one();
    // The worker queues what is due before this frame runs the main-thread queue, so the same
    // calls give the same frames (the wait is a hand-over of a few microseconds).
    if (!idle.wait_for(lock, kHandOverWait, [this] { return handOver.empty() && !busy; }))
        Log::Warning(fmt::format("{}the worker is late: callbacks move to a later frame", kTag));
}

bool LocalAdService::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, timeout, [this] { return handOver.empty() && !busy; });
}

void LocalAdService::Run(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, stop, [this] { return !handOver.empty(); });
        if (stop.stop_requested()) return;
        std::deque<std::function<void()>> batch = std::exchange(handOver, {});
        busy = true;
        lock.unlock();
        for (std::function<void()>& action : batch)
            mainThread.Enqueue(std::move(action));
        lock.lock();
        busy = false;
        idle.notify_all();
    }
}

} // namespace tf
