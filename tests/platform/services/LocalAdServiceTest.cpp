// The local advert network: fill, latency and failures as configured, callbacks on the main thread
// through the engine's queue, shows through the game's presenter, reproducible draws.
#include "services/LocalAdService.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>
#include <thread>

namespace tf {
namespace {

// Runs LocalAdService inside an engine that the tests advance by hand in 1/60 s frames, so load
// latency and show countdowns are measured in frame time. Rig registers the service and turns a
// load callback into a shared Result, whose handle the test then passes to Show. ShowLog turns the
// show callbacks into strings, so their order can be compared as one list. FakePresenter holds a
// show open until the test ends it. Callbacks come from the engine's queue, so a test has to step
// frames between a call and the check of its outcome.
constexpr float kFrame = 1.0f / 60;

struct Rig {
    // A null online leaves options.online empty, so the service runs with its default behaviour.
    explicit Rig(AdsStandInConfig behaviour = {}, bool* online = nullptr)
        : service(engine.mainThread(), Options(std::move(behaviour), online)) {
        engine.AddSystem(service);
    }
    // The destructor body runs before the members are destroyed, so the engine drops the service
    // while both still exist.
    ~Rig() { engine.RemoveSystem(service); }

    static LocalAdOptions Options(AdsStandInConfig behaviour, bool* online) {
        LocalAdOptions options{std::move(behaviour), {}};
        // Captures the pointer, not the value: a test can flip its flag after construction, and
        // the flag has to outlive the rig.
        if (online) options.online = [online] { return *online; };
        return options;
    }
    void Step(float seconds) {
        // Rounds to the nearest whole frame, as a quotient just under 57 would otherwise lose one.
        // 0.95 s gives 57 frames, and kFrame itself gives exactly one.
        for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames)
            engine.Frame(kFrame);
    }
    struct Result {
        // Tells an answered load from one still waiting. After an answer, an empty code means a
        // fill and ad holds the handle.
        bool done = false;
        AdHandle ad = 0;
        std::string code;
    };
    std::shared_ptr<Result> Load(AdFormat format, std::string unitId) {
        // The callback keeps its own reference, because it writes the result frames after Load has
        // returned.
        auto result = std::make_shared<Result>();
        service.Load({format, "admob", std::move(unitId)},
                     [result](AdHandle ad, const std::optional<AdError>& e) {
                         *result = {true, ad, e ? e->code : ""};
                     });
        return result;
    }

    // Declared before the service, whose constructor takes the engine's main-thread queue.
    // Destruction runs the other way round, so the service goes first.
    Engine engine;
    LocalAdService service;
};

// The callbacks capture this, so a log must stay in place for as long as its show can still
// report.
struct ShowLog {
    std::vector<std::string> events;
    AdShowCallbacks Callbacks() {
        // The initialisers are positional: opened, closed, failed, reward, paid. Swapping two that
        // have the same signature would still compile and record the wrong names.
        return {[this] { events.push_back("opened"); }, [this] { events.push_back("closed"); },
                [this](const AdError& e) { events.push_back("failed:" + e.code); },
                [this] { events.push_back("reward"); },
                [this](const AdValue& v) { events.push_back("paid:" + std::to_string(v.valueMicros)); }};
    }
};

TEST(LocalAdServiceTest, DefaultsFillAfterOneSecondOnTheMainThreadFromTheQueue) {
    Rig rig;
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id calledOn;
    bool loaded = false;
    rig.service.Load({AdFormat::Interstitial, "admob", "inter"},
                     [&](AdHandle ad, const std::optional<AdError>& e) {
                         // Requires a non-zero handle and no error together, so a half-filled
                         // answer does not count as loaded.
                         loaded = ad != 0 && !e;
                         calledOn = std::this_thread::get_id();
                     });
    EXPECT_FALSE(loaded) << "never inside the call";
    rig.Step(0.95f);
    EXPECT_FALSE(loaded);
    rig.Step(0.1f);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(calledOn, mainId);
}

// Settings can be keyed by format name or by unit id, and the unit's own entry wins. With both
// "rewarded" and "reward_b" in fail, reward_a gets the format's internal-error and reward_b its
// own timeout.
TEST(LocalAdServiceTest, FailuresPerFormatAndUnitIdAndOffline) {
    AdsStandInConfig config;
    config.fail = {{"inter_start", "no-fill"}, {"rewarded", "internal-error"}, {"reward_b", "timeout"}};
    // The same precedence for the fill rate: mrec at 0 gives mrec_a no fill, while mrec_b at 1
    // fills.
    config.fill.by = {{"mrec", 0.0f}, {"mrec_b", 1.0f}};
    config.loadSeconds.by = {{"banner", 3.0f}};
    bool online = true;
    Rig rig(config, &online);
    struct Case {
        AdFormat format;
        std::string unitId;
        std::string code; // empty: fills
    };
    // The last case has an empty unit id, which is refused as invalid-request without any entry in
    // the config.
    const std::vector<Case> cases = {
        {AdFormat::Interstitial, "inter_start", "no-fill"}, {AdFormat::Interstitial, "inter", ""},
        {AdFormat::Rewarded, "reward_a", "internal-error"}, {AdFormat::Rewarded, "reward_b", "timeout"},
        {AdFormat::MediumRectangle, "mrec_a", "no-fill"},   {AdFormat::MediumRectangle, "mrec_b", ""},
        {AdFormat::AppOpen, "", "invalid-request"},
    };
    // Kept parallel to cases, so results[i] is the answer to cases[i].
    std::vector<std::shared_ptr<Rig::Result>> results;
    for (const Case& c : cases)
        results.push_back(rig.Load(c.format, c.unitId));
    auto banner = rig.Load(AdFormat::Banner, "banner");
    rig.Step(1.1f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].unitId);
        ASSERT_TRUE(results[i]->done);
        EXPECT_EQ(results[i]->code, cases[i].code);
        // A handle is non-zero exactly when the load has no error code.
        EXPECT_EQ(results[i]->ad != 0, cases[i].code.empty());
    }
    EXPECT_FALSE(banner->done) << "its own latency";
    // 66 frames so far plus 120 make 3.1 s, just past the banner's three seconds.
    rig.Step(2.0f);
    EXPECT_TRUE(banner->done);

    // The rig reads this flag when needed, so the same unit that filled above now fails with
    // network-error.
    online = false;
    auto offline = rig.Load(AdFormat::Interstitial, "inter");
    rig.Step(1.1f);
    EXPECT_EQ(offline->code, "network-error");
}

// Writes 32 loads at a fill rate of one half as a string of 1s and 0s, then compares the strings
// for equal and different seeds.
TEST(LocalAdServiceTest, TheSameSeedGivesTheSameFills) {
    auto fills = [](std::uint32_t seed) {
        AdsStandInConfig config;
        config.seed = seed;
        config.fill.fallback = 0.5f;
        // A new service for each run restarts the draws from the seed. One shared service would
        // carry on with its sequence and the two runs for seed 7 could differ.
        Rig rig(config);
        std::vector<std::shared_ptr<Rig::Result>> results;
        for (int i = 0; i < 32; ++i)
            results.push_back(rig.Load(AdFormat::Interstitial, "inter"));
        // Has to exceed the default latency of one second, because an unanswered load would be
        // counted as 0.
        rig.Step(1.1f);
        std::string pattern;
        for (const auto& r : results)
            pattern += r->ad ? '1' : '0';
        return pattern;
    };
    EXPECT_EQ(fills(7), fills(7));
    EXPECT_NE(fills(7), fills(8));
    // Finding both digits shows that the rate really mixes the results; a pattern of only fills or
    // only failures would say little about the draws.
    EXPECT_NE(fills(7).find('1'), std::string::npos);
    EXPECT_NE(fills(7).find('0'), std::string::npos);
}

// Without a presenter the service ends a show by itself, on frame time. The checks fall at 0.1 s,
// 5.1 s and 10.1 s: first open and paid, then the interstitial closed, then the rewarded ad
// closed.
TEST(LocalAdServiceTest, ShowsWithoutPresenterCloseAfterTheirCountdown) {
    AdsStandInConfig config;
    config.showFail = {"inter_bad"};
    Rig rig(config);
    auto rewarded = rig.Load(AdFormat::Rewarded, "reward");
    auto inter = rig.Load(AdFormat::Interstitial, "inter");
    auto bad = rig.Load(AdFormat::Interstitial, "inter_bad");
    rig.Step(1.1f);
    ASSERT_TRUE(rig.service.CanShow(rewarded->ad));

    ShowLog log, interLog, badLog, againLog;
    rig.service.Show(rewarded->ad, log.Callbacks());
    rig.service.Show(inter->ad, interLog.Callbacks());
    rig.service.Show(bad->ad, badLog.Callbacks());
    // Second show of one handle. The first call has used it up, so this one reports not-ready and
    // leaves the first show undisturbed.
    rig.service.Show(rewarded->ad, againLog.Callbacks());
    // The handle stops being showable inside the Show call, before any frame has run.
    EXPECT_FALSE(rig.service.CanShow(rewarded->ad));
    rig.Step(0.1f);
    // Values are in millionths of the currency unit, so 15000 is 0.015. The payment is reported
    // right after the opening, not at the close.
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "paid:15000"}));
    EXPECT_EQ(badLog.events, (std::vector<std::string>{"failed:internal-error"}));
    EXPECT_EQ(againLog.events, (std::vector<std::string>{"failed:not-ready"}));
    rig.Step(5.0f);
    EXPECT_EQ(interLog.events, (std::vector<std::string>{"opened", "paid:8000", "closed"}));
    EXPECT_EQ(log.events.size(), 2u) << "rewarded counts down 10 s";
    rig.Step(5.0f);
    // The reward comes before the close, so a listener that cleans up on closed has already
    // received it.
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "paid:15000", "reward", "closed"}));
}

// Keeps each request and the latest done, and never calls done itself, so the test decides when
// and how a show ends. A second Present replaces the stored callback, so shows have to run one
// after another.
struct FakePresenter final : IHouseAdPresenter {
    void Present(const HouseAdRequest& request, Done onDone) override {
        shown.push_back(request);
        done = std::move(onDone);
    }
    void Dismiss() override { dismissed = true; }
    std::vector<HouseAdRequest> shown;
    Done done;
    bool dismissed = false;
};

// Three endings with a presenter on stage: closed early, watched to the end, and destroyed while
// open.
TEST(LocalAdServiceTest, PresenterShowsAndReportsTheReward) {
    Rig rig;
    FakePresenter stage;
    rig.service.SetPresenter(&stage);
    auto closedEarly = rig.Load(AdFormat::Rewarded, "reward");
    auto watched = rig.Load(AdFormat::Rewarded, "reward");
    auto destroyed = rig.Load(AdFormat::Interstitial, "inter");
    rig.Step(1.1f);

    ShowLog early, full, gone;
    rig.service.Show(closedEarly->ad, early.Callbacks());
    // Three frames let the queued show reach the presenter and stay far below the 10 s countdown,
    // so the ending comes from done and not from time.
    rig.Step(0.05f);
    ASSERT_EQ(stage.shown.size(), 1u);
    EXPECT_EQ(stage.shown[0].format, AdFormat::Rewarded);
    EXPECT_FLOAT_EQ(stage.shown[0].countdownSeconds, 10);
    // False means the player left early: the show still closes and was still paid, but gives no
    // reward.
    stage.done(false);
    rig.Step(0.05f);
    EXPECT_EQ(early.events, (std::vector<std::string>{"opened", "paid:15000", "closed"}));

    rig.service.Show(watched->ad, full.Callbacks());
    rig.Step(0.05f);
    stage.done(true);
    rig.Step(0.05f);
    EXPECT_EQ(full.events, (std::vector<std::string>{"opened", "paid:15000", "reward", "closed"}));

    rig.service.Show(destroyed->ad, gone.Callbacks());
    rig.Step(0.05f);
    // Destroying an ad on screen dismisses the presenter at once, without waiting for a frame.
    rig.service.Destroy(destroyed->ad);
    EXPECT_TRUE(stage.dismissed);
    // A late answer for the destroyed ad is ignored, so gone never receives closed.
    stage.done(false);
    rig.Step(0.05f);
    EXPECT_EQ(gone.events, (std::vector<std::string>{"opened", "paid:8000"}));
}

TEST(LocalAdServiceTest, AppStateChangesArriveOnTheMainThread) {
    Rig rig;
    std::vector<AppState> states;
    rig.service.OnAppStateChanged.Add([&](AppState s) { states.push_back(s); });
    rig.service.NotifyAppState(AppState::Background);
    rig.service.NotifyAppState(AppState::Foreground);
    EXPECT_TRUE(states.empty());
    // One frame delivers both queued changes, in the order they were notified.
    rig.Step(kFrame);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

} // namespace
} // namespace tf
