// The remote configuration stand-in: worker-thread completion on the frame clock, outcomes, the
// three sources of server values, activation and what survives a failed fetch.
#include "services/LocalRemoteConfig.h"

#include "TempDir.h"
#include "TestHttpServer.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

using namespace std::chrono_literals;

// Tests a remote configuration whose fetches finish on a worker thread. Options and Immediate
// build one without delay, which needs no engine; only the delay test steps frames.
// FetchAndActivate runs the usual path: fetch, wait for the worker, activate if that succeeded,
// wait again. The tests then read the values to see which ones are active, since a fetched value
// counts only after its activation. WaitIdle has to come before each check, because the worker
// writes the results.
constexpr float kFrame = 1.0f / 60;

/// A stand-in with no delay unless the behaviour says otherwise, and a fixed wall clock.
LocalRemoteOptions Options(RemoteStandInConfig behaviour = {}, std::string dataDir = "") {
    LocalRemoteOptions options;
    options.behaviour = std::move(behaviour);
    options.dataDir = std::move(dataDir);
    // A clock fixed at noon, so the end of a throttling period can be compared exactly.
    options.wallClock = [] { return std::chrono::sys_days{std::chrono::year{2024} / 6 / 10} + 12h; };
    return options;
}

RemoteStandInConfig Immediate(RemoteOutcome outcome = RemoteOutcome::Success) {
    RemoteStandInConfig behaviour;
    behaviour.outcome = outcome;
    // With no delay a fetch does not depend on frame time, so WaitIdle is enough to see it finish.
    behaviour.delaySeconds = 0;
    return behaviour;
}

/// Fetches, waits for the worker and, when it succeeded, activates.
FetchInfo FetchAndActivate(LocalRemoteConfig& remote, std::chrono::seconds cache = 0s) {
    remote.FetchAsync(cache, {});
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(remote.WaitIdle(10s));
    // Taken before the activation, so callers see the outcome of the fetch itself.
    const FetchInfo info = remote.Info();
    // A failed fetch is not activated, so values read afterwards are the ones that were active
    // before.
    if (info.lastFetchStatus == LastFetchStatus::Success) remote.ActivateAsync({});
    EXPECT_TRUE(remote.WaitIdle(10s));
    return info;
}

TEST(LocalRemoteConfigTest, CompletesOnItsWorkerAfterTheDelayOfFrameTime) {
    Log::SetEcho(false);
    Engine engine;
    RemoteStandInConfig behaviour = Immediate();
    behaviour.delaySeconds = 0.5f;
    behaviour.values = RemoteValues{{"TimeLoadInter", "7"}};
    LocalRemoteConfig remote(Options(behaviour));
    engine.AddSystem(remote);
    const RemoteDefault defaults[] = {{"TimeLoadInter", 6.0}};
    remote.SetDefaults(defaults);

    // Atomic because the worker raises it while the test thread reads it.
    std::atomic<int> completions = 0;
    std::thread::id completedOn;
    engine.Frame(kFrame);
    remote.FetchAsync(0s, [&] {
        // Written before the counter goes up. The test reads the counter first, which makes its
        // later read of this plain variable well ordered.
        completedOn = std::this_thread::get_id();
        ++completions;
    });
    for (int i = 0; i < 28; ++i)
        engine.Frame(kFrame); // 0.47 s
    // True although the fetch is not finished: idle means that the worker has nothing to do now,
    // and a fetch waiting for its delay does not count.
    ASSERT_TRUE(remote.WaitIdle(10s));
    EXPECT_EQ(completions, 0);
    // A fetch still in its delay does not change the status yet.
    EXPECT_EQ(remote.Info().lastFetchStatus, LastFetchStatus::NoFetchYet);
    for (int i = 0; i < 3; ++i)
        engine.Frame(kFrame);
    ASSERT_TRUE(remote.WaitIdle(10s));
    EXPECT_EQ(completions, 1);
    EXPECT_NE(completedOn, std::this_thread::get_id());
    EXPECT_EQ(remote.Info().lastFetchStatus, LastFetchStatus::Success);

    // Fetched values wait for the activation.
    EXPECT_EQ(remote.GetValue("TimeLoadInter").Source(), ValueSource::Default);
    std::atomic<bool> activated = false;
    // The callback reports whether the activation changed anything; here the fetched 7 replaces
    // the default 6.
    remote.ActivateAsync([&](bool changed) { activated = changed; });
    ASSERT_TRUE(remote.WaitIdle(10s));
    EXPECT_TRUE(activated);
    EXPECT_EQ(remote.GetValue("TimeLoadInter").StringValue(), "7");
    EXPECT_EQ(remote.GetValue("TimeLoadInter").Source(), ValueSource::Remote);
    // A key with neither a default nor a server value still gives a value, marked as Static.
    EXPECT_EQ(remote.GetValue("Unknown").Source(), ValueSource::Static);
    // The remote is destroyed before the engine, so it has to be taken out of the engine first.
    engine.RemoveSystem(remote);
}

// Invalid stands for no failure and goes with the success and pending cases. The last case is
// configured to succeed but is offline, and being offline wins.
TEST(LocalRemoteConfigTest, OutcomesAsConfigured) {
    Log::SetEcho(false);
    struct Case {
        RemoteOutcome outcome;
        bool online;
        LastFetchStatus status;
        FetchFailureReason reason;
    };
    const Case cases[] = {
        {RemoteOutcome::Success, true, LastFetchStatus::Success, FetchFailureReason::Invalid},
        {RemoteOutcome::FailureThrottled, true, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {RemoteOutcome::FailureError, true, LastFetchStatus::Failure, FetchFailureReason::Error},
        {RemoteOutcome::Pending, true, LastFetchStatus::Pending, FetchFailureReason::Invalid},
        {RemoteOutcome::Success, false, LastFetchStatus::Failure, FetchFailureReason::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RemoteOutcomeName(c.outcome)) + (c.online ? " online" : " offline"));
        LocalRemoteOptions options = Options(Immediate(c.outcome));
        // Copies the flag into the callback, so it does not refer to the loop's case.
        options.online = [online = c.online] { return online; };
        LocalRemoteConfig remote(std::move(options));
        // Returns for the Pending outcome as well, since a fetch that never completes does not
        // keep the worker busy.
        const FetchInfo info = FetchAndActivate(remote);
        EXPECT_EQ(info.lastFetchStatus, c.status);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        if (c.reason == FetchFailureReason::Throttled) {
            // One hour after the fixed noon of the test clock.
            EXPECT_EQ(info.throttledEndTime, std::chrono::sys_days{std::chrono::year{2024} / 6 / 10} + 13h);
        }
    }
}

// Goes through three states of the file: missing, valid and cut short. A missing file is a
// successful fetch without values, not a failure.
TEST(LocalRemoteConfigTest, ServerValuesFromTheDataDirectory) {
    Log::SetEcho(false);
    TempDir dir;
    {
        LocalRemoteConfig remote(Options(Immediate(), dir.str()));
        EXPECT_EQ(FetchAndActivate(remote).lastFetchStatus, LastFetchStatus::Success); // no file: no values
        EXPECT_EQ(remote.GetValue("Version").Source(), ValueSource::Static);
    }
    // The temporary stream closes at the end of the statement, so the whole document is on disk
    // before the fetch reads it.
    std::ofstream(dir.File("remote_config.json")) << R"({"Version": "2.0", "MaxRevive": 5})";
    LocalRemoteConfig remote(Options(Immediate(), dir.str()));
    FetchAndActivate(remote);
    EXPECT_EQ(remote.GetValue("Version").StringValue(), "2.0");
    // A JSON number is read back as an integer, while Version is text in the document and stays
    // text.
    EXPECT_EQ(remote.GetValue("MaxRevive").LongValue(), 5);

    // A broken document fails the fetch and keeps the active values.
    std::ofstream(dir.File("remote_config.json")) << R"({"Version": )";
    LogCapture log;
    EXPECT_EQ(FetchAndActivate(remote).lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_TRUE(
        log.Contains("[Firebase Remote] " + dir.File("remote_config.json") + " was refused: not valid JSON"));
    // The refused document leaves the values of the earlier activation in place.
    EXPECT_EQ(remote.GetValue("Version").StringValue(), "2.0");
}

TEST(LocalRemoteConfigTest, ServerValuesFromAWebAddress) {
    Log::SetEcho(false);
    // Atomic because the server's handler reads it while the test changes it between requests.
    std::atomic<bool> broken = false;
    TestHttpServer server([&](const std::string&) {
        return TestHttpServer::Answer(200, broken ? "<html>sorry</html>"
                                                  : R"({"UseTimeUp": true, "TimeUpValue": 7.5})");
    });
    RemoteStandInConfig behaviour = Immediate();
    // The query is there for the check further down that it does not reach the log.
    behaviour.url = server.Url("/remote.json?key=SECRET");
    LocalRemoteConfig remote(Options(behaviour));
    FetchAndActivate(remote);
    EXPECT_EQ(remote.GetValue("UseTimeUp").BooleanValue(), true);
    EXPECT_EQ(remote.GetValue("TimeUpValue").DoubleValue(), 7.5);
    EXPECT_EQ(server.Requests(), 1);

    // A young enough fetch is served from the cache; zero always asks.
    EXPECT_EQ(FetchAndActivate(remote, 3600s).lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(server.Requests(), 1);

    broken = true;
    LogCapture log;
    // With a cache age of zero the server is asked again, and this time answers 200 with a page
    // that is not JSON. The HTTP status alone does not make a fetch succeed.
    const FetchInfo info = FetchAndActivate(remote);
    EXPECT_EQ(server.Requests(), 2);
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error);
    // The address is expected without its query, which can carry a key.
    EXPECT_TRUE(log.Contains("[Firebase Remote] the answer from " + server.Url("/remote.json") +
                             " was refused: not valid JSON"));
    EXPECT_FALSE(log.Contains("SECRET"));
    EXPECT_EQ(remote.GetValue("TimeUpValue").DoubleValue(), 7.5); // the last good values stay
}

// The server takes the request but sends nothing. The timeout of 0.2 s runs in real time, as no
// engine is stepped, and is far below the 10 s that WaitIdle allows.
TEST(LocalRemoteConfigTest, ASilentServerTimesOutAsAFailure) {
    Log::SetEcho(false);
    TestHttpServer server([](const std::string&) { return std::string(); });
    RemoteStandInConfig behaviour = Immediate();
    behaviour.url = server.Url("/remote.json");
    behaviour.timeoutSeconds = 0.2f;
    LocalRemoteConfig remote(Options(behaviour));
    LogCapture log;
    EXPECT_EQ(FetchAndActivate(remote).lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_TRUE(
        log.Contains("[Firebase Remote] fetch from " + server.Url("/remote.json") + " failed: timed out"));
}

TEST(LocalRemoteConfigTest, ShuttingDownCutsADownloadShort) {
    Log::SetEcho(false);
    TestHttpServer server([](const std::string&) { return std::string(); });
    RemoteStandInConfig behaviour = Immediate();
    behaviour.url = server.Url("/remote.json");
    // Long enough that the timeout cannot end the download, so only the destructor can.
    behaviour.timeoutSeconds = 600;
    // Lives outside the inner scope, so it still holds what the destructor caused to be logged.
    LogCapture log;
    {
        LocalRemoteConfig remote(Options(behaviour));
        remote.FetchAsync(0s, {});
        // Waits until the request has arrived. Otherwise the remote could be destroyed before the
        // download starts, and there would be nothing to cancel.
        while (server.Requests() == 0)
            std::this_thread::yield();
    }
    EXPECT_TRUE(log.Contains("failed: cancelled"));
}

} // namespace
} // namespace tf::test
