// The analytics client against a collector on 127.0.0.1 that fails, stalls, refuses and recovers:
// every event is delivered at least once with its id, nothing is lost when the client goes between
// upload and acknowledgement, nothing is sent offline. Frame time is stepped by the test; the
// waits are on real sockets, each bounded.
#include "services/CollectorAnalytics.h"

#include "TempDir.h"
#include "TestCollector.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

namespace tf::test {
namespace {

using namespace std::chrono_literals;
using Reply = TestCollector::Reply;

struct Client {
    TempDir dir;
    std::atomic<bool> online = true;

    CollectorOptions Options(const TestCollector& collector, std::size_t batchEvents = 10) {
        return Options(collector.Url(), batchEvents);
    }
    CollectorOptions Options(std::string url, std::size_t batchEvents = 10) {
        CollectorOptions options;
        options.url = std::move(url);
        options.queue = {dir.File("queue"), 1 << 20, batchEvents};
        options.timeoutSeconds = 0.3f; // the stall is cut short quickly
        options.flushSeconds = 0;
        options.backoff = {0.5, 4, 0.5};
        options.seed = 11;
        options.online = [this] { return online.load(); };
        return options;
    }
};

/// Steps frame time past every back-off until `done` holds, at most five seconds of real time.
template <typename Done> bool Drive(CollectorAnalytics& client, double& time, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Time frame;
        frame.unscaledTime = time += 5;
        client.BeginFrame(frame);
        client.WaitForUploads(client.GetStats().uploads + 1, 50ms);
    }
    return true;
}

void LogEvents(IAnalytics& client, int count) {
    for (int i = 0; i < count; ++i) {
        const AnalyticsParameter params[] = {{"level_id", std::to_string(i)}};
        client.LogEvent("Level_all_start", params);
    }
}

TEST(CollectorAnalyticsTest, ACollectorThatFailsStallsAndRecoversGetsEveryEvent) {
    Log::SetEcho(false);
    TestCollector collector(
        {Reply::Fail, Reply::Fail, Reply::Stall, Reply::Fail, Reply::Accept, Reply::Fail});
    Client rig;
    CollectorAnalytics client(rig.Options(collector));
    LogEvents(client, 25); // three batches: 10, 10, 5
    double time = 0;
    ASSERT_TRUE(Drive(client, time, [&] { return client.GetStats().delivered == 25; }));

    EXPECT_EQ(collector.AcceptedIds().size(), 25u); // 25 different ids, each acknowledged
    const std::vector<std::string> received = collector.ReceivedIds();
    EXPECT_GT(received.size(), 25u); // retries resent the same events...
    for (const std::string& id : received)
        EXPECT_EQ(collector.AcceptedIds().count(id), 1u) << id; // ...under the same ids
    EXPECT_EQ(client.Queue().PendingEvents(), 0u);
    for (const std::string& head : collector.Heads()) {
        EXPECT_NE(head.find("POST /collect HTTP/1.1"), std::string::npos);
        EXPECT_NE(head.find("Content-Encoding: gzip"), std::string::npos);
    }
}

TEST(CollectorAnalyticsTest, NothingIsLostWhenTheClientGoesBeforeTheAcknowledgement) {
    Log::SetEcho(false);
    TestCollector collector({Reply::Stall});
    Client rig;
    {
        CollectorAnalytics client(rig.Options(collector));
        LogEvents(client, 6);
        Time frame;
        frame.unscaledTime = 1;
        client.BeginFrame(frame);
        ASSERT_TRUE(collector.WaitForUploads(1, 5s)); // the batch reached the collector...
    }                                                 // ...and the game is gone before any answer
    const std::vector<std::string> stalled = collector.ReceivedIds();
    ASSERT_EQ(stalled.size(), 6u);

    CollectorAnalytics next(rig.Options(collector));
    EXPECT_EQ(next.Queue().PendingEvents(), 6u);
    double time = 0;
    ASSERT_TRUE(Drive(next, time, [&] { return next.GetStats().delivered == 6; }));
    EXPECT_EQ(collector.AcceptedIds(), std::set<std::string>(stalled.begin(), stalled.end()));
}

TEST(CollectorAnalyticsTest, NothingIsLostWhenTheGameIsKilledDuringAnUpload) {
    Log::SetEcho(false);
    Client rig;
    int address[2];
    ASSERT_EQ(::pipe(address), 0);
    const pid_t game = ::fork(); // before any thread of the test starts
    ASSERT_GE(game, 0);
    if (game == 0) { // the game: queues, starts the upload and waits for the end
        ::close(address[1]);
        std::string url(256, '\0');
        url.resize(
            static_cast<std::size_t>(std::max<ssize_t>(::read(address[0], url.data(), url.size()), 0)));
        CollectorAnalytics client(rig.Options(url));
        LogEvents(client, 6);
        Time frame;
        frame.unscaledTime = 1;
        client.BeginFrame(frame);
        client.WaitForUploads(1, 10s);
        ::_exit(0);
    }
    ::close(address[0]);
    TestCollector collector({Reply::Stall});
    const std::string url = collector.Url();
    EXPECT_EQ(::write(address[1], url.data(), url.size()), static_cast<ssize_t>(url.size()));
    ::close(address[1]);
    const bool reached = collector.WaitForUploads(1, 5s);
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(reached);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> stalled = collector.ReceivedIds();
    ASSERT_EQ(stalled.size(), 6u);

    CollectorAnalytics next(rig.Options(collector));
    double time = 0;
    ASSERT_TRUE(Drive(next, time, [&] { return next.GetStats().delivered == 6; }));
    EXPECT_EQ(collector.AcceptedIds(), std::set<std::string>(stalled.begin(), stalled.end()));
}

TEST(CollectorAnalyticsTest, OfflineNothingIsSentAndOnlineEverythingIs) {
    Log::SetEcho(false);
    TestCollector collector;
    Client rig;
    rig.online = false;
    CollectorAnalytics client(rig.Options(collector));
    LogEvents(client, 3);
    Time frame;
    for (int i = 1; i <= 5; ++i) {
        frame.unscaledTime = i * 60.0;
        client.BeginFrame(frame);
    }
    EXPECT_FALSE(client.WaitForUploads(1, 100ms));
    EXPECT_TRUE(collector.Heads().empty());

    rig.online = true;
    double time = frame.unscaledTime;
    ASSERT_TRUE(Drive(client, time, [&] { return client.GetStats().delivered == 3; }));
    EXPECT_EQ(collector.AcceptedIds().size(), 3u);
}

TEST(CollectorAnalyticsTest, DroppedAndRefusedEventsAreCountedAndReported) {
    Log::SetEcho(false);
    TestCollector collector({Reply::Refuse});
    Client rig;
    rig.online = false;
    CollectorOptions options = rig.Options(collector, 4);
    options.queue.maxBytes = 8192;
    CollectorAnalytics client(options);
    LogEvents(client, 150); // more than the queue holds while offline
    const std::uint64_t dropped = client.Queue().Dropped();
    ASSERT_GT(dropped, 0u);

    rig.online = true;
    double time = 0;
    ASSERT_TRUE(Drive(client, time, [&] { return client.Queue().PendingEvents() == 0; }));
    const CollectorAnalytics::Stats stats = client.GetStats();
    EXPECT_EQ(stats.refused, 4u); // the first batch, refused for good
    EXPECT_EQ(stats.delivered + stats.refused + dropped, 150u);
    EXPECT_NE(collector.Heads().front().find("X-Dropped-Events: " + std::to_string(dropped)),
              std::string::npos);
    EXPECT_EQ(client.Queue().Dropped(), 0u);
}

TEST(CollectorAnalyticsTest, EachQueuedLineIsTheLoggedEventWithAnIdAndAWallClockStamp) {
    Log::SetEcho(false);
    TestCollector collector;
    Client rig;
    CollectorOptions options = rig.Options(collector);
    options.flushSeconds = 1000; // stays queued: the test reads the line
    options.wallClock = [] {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1718020800123));
    };
    CollectorAnalytics client(options);
    Time frame;
    frame.unscaledTime = 12.3412;
    client.BeginFrame(frame);
    const AnalyticsParameter params[] = {{"mode_id", "1"}, {"value", std::int64_t{500}}};
    client.LogEvent("Level_all_start", params);
    client.LogEvent("Ad_open_call", {});

    EventQueue queue(options.queue);
    const std::optional<EventBatch> batch = queue.Take();
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->lines.size(), 2u);
    const auto first = nlohmann::ordered_json::parse(batch->lines[0]);
    const auto second = nlohmann::ordered_json::parse(batch->lines[1]);
    const std::string id = first.at("id");
    EXPECT_TRUE(id.ends_with("-1")) << id;
    EXPECT_NE(first.at("id"), second.at("id"));
    EXPECT_EQ(
        batch->lines[0].substr(batch->lines[0].find(",\"ts\"")),
        R"(,"ts":1718020800123,"t":12.34,"name":"Level_all_start","params":{"mode_id":"1","value":500}})");
}

} // namespace
} // namespace tf::test
