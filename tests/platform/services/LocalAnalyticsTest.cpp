// The analytics stand-in's log lines, and the bundle of stand-ins built from a services config.
#include "services/LocalAnalytics.h"

#include "TempDir.h"
#include "TestCollector.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/LocalServices.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

// Reads back the file that LocalAnalytics writes, one string per event, which the tests compare
// with whole JSON lines or just count. The first tests drive LocalAnalytics directly and set its
// clock through BeginFrame; the later ones build LocalServices from a config and step an engine so
// that delayed answers and uploads can happen. A file that cannot be opened gives an empty list,
// so a count of zero does not tell a missing file from an empty one.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// BeginFrame sets the stamp that later events carry until the next call, so both events after the
// second one say 13.0. Times keep at most two decimals: 12.3412 becomes 12.34.
TEST(LocalAnalyticsTest, OneJsonLinePerEventStampedWithTheFrameTime) {
    TempDir dir;
    LocalAnalytics analytics(dir.File("analytics.jsonl"));
    Time frame;
    frame.unscaledTime = 12.3412;
    analytics.BeginFrame(frame);
    const AnalyticsParameter start[] = {{"mode_id", "1"}, {"level_id", "3"}, {"car_id", "1"}};
    analytics.LogEvent("Level_all_start", start);
    frame.unscaledTime = 13;
    analytics.BeginFrame(frame);
    // The three value types keep their JSON form: a double and an integer are written as numbers,
    // not in quotes. The lone 0xFF byte is not valid UTF-8 on its own.
    const AnalyticsParameter typed[] = {{"time_play", 41.25}, {"value", std::int64_t{500}}, {"name", "\xff"}};
    analytics.LogEvent("typed", typed);
    analytics.LogEvent("Ad_open_call", {});

    // The second line is pieced together because a raw string does not process escapes, so the
    // replacement bytes need an ordinary literal between two raw ones.
    const std::vector<std::string> expected = {
        R"({"t":12.34,"name":"Level_all_start","params":{"mode_id":"1","level_id":"3","car_id":"1"}})",
        // Broken UTF-8 becomes U+FFFD.
        R"({"t":13.0,"name":"typed","params":{"time_play":41.25,"value":500,"name":")"
        "\xEF\xBF\xBD"
        R"("}})",
        R"({"t":13.0,"name":"Ad_open_call","params":{}})",
    };
    EXPECT_EQ(Lines(dir.File("analytics.jsonl")), expected);
}

TEST(LocalAnalyticsTest, AppendsToAnEarlierRunAndSurvivesAnUnwritablePath) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // analytics object opens the file.
    std::ofstream(dir.File("analytics.jsonl")) << "earlier\n";
    LocalAnalytics(dir.File("analytics.jsonl")).LogEvent("x", {});
    EXPECT_EQ(Lines(dir.File("analytics.jsonl")).size(), 2u);

    Log::SetEcho(false);
    LogCapture log;
    // The parent directories do not exist and are not created, so the file cannot be opened.
    LocalAnalytics nowhere(dir.File("missing/dir/analytics.jsonl"));
    nowhere.LogEvent("x", {});
    nowhere.LogEvent("y", {});
    // Two events were lost but one line was logged: the warning is given once, not for each event.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("analytics events are dropped"));
}

// A line with a stamp such as 0.0 takes 47 bytes with its newline, so two need 94 and a third
// would reach 141, over the cap of 100.
TEST(LocalAnalyticsTest, TheFileStopsAtItsCapAndKeepsOneEarlierGeneration) {
    TempDir dir;
    const std::string path = dir.File("analytics.jsonl");
    LocalAnalytics analytics(path, 100);
    // Twelve events make six pairs. The last pair stays in the file and the pair before it in the
    // .1 file.
    for (int i = 0; i < 12; ++i)
        analytics.LogEvent("Level_all_start", {}); // two lines fit in 100 bytes
    EXPECT_EQ(Lines(path).size(), 2u);
    EXPECT_EQ(Lines(path + ".1").size(), 2u);
    EXPECT_LE(std::filesystem::file_size(path), 100u);
}

TEST(LocalServicesTest, BuildsTheStandInsFromTheConfig) {
    Log::SetEcho(false);
    TempDir dir;
    Engine engine({dir.str(), "", true});
    ServicesConfig config;
    config.network = false;
    config.firebase.dependencies = DependencyStatus::UnavailableUpdating;
    LocalServices services(engine, config);
    EXPECT_EQ(engine.app().internetReachability, NetworkReachability::NotReachable);
    EXPECT_EQ(services.analytics().Path(), dir.File("analytics.jsonl"));

    // Empty until the callback runs, which tells no answer yet from any status.
    std::optional<DependencyStatus> answer;
    services.firebaseApp().CheckAndFixDependenciesAsync([&](DependencyStatus status) { answer = status; });
    EXPECT_FALSE(answer); // answers on the main thread, at the next frame
    engine.Frame(1.0f / 60);
    EXPECT_EQ(answer, DependencyStatus::UnavailableUpdating);

    // Without network the fetch fails even though the configured outcome is success.
    services.remoteConfig().FetchAsync(std::chrono::seconds(0), {});
    // The fetch delay counts frame time, so it needs these 40 frames (0.67 s) to pass. WaitIdle
    // alone does not advance it.
    for (int i = 0; i < 40; ++i)
        engine.Frame(1.0f / 60);
    ASSERT_TRUE(services.remoteConfig().WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(services.remoteConfig().Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST(LocalServicesTest, WithACollectorEventsGoToTheLogAndThroughTheQueue) {
    Log::SetEcho(false);
    TestCollector collector;
    TempDir dir;
    Engine engine({dir.str(), "", true});
    ServicesConfig config;
    // Setting an address is what makes LocalServices create a collector.
    config.firebase.analytics.url = collector.Url();
    LocalServices services(engine, config);
    ASSERT_TRUE(services.collector());
    services.firebase().analytics->LogEvent("Level_all_start", {});
    EXPECT_EQ(Lines(dir.File("analytics.jsonl")).size(), 1u); // tools read this file as before
    // The event is in both places: written to the file and still queued for upload.
    EXPECT_EQ(services.collector()->Queue().PendingEvents(), 1u);

    // An event waits for a full batch or five seconds of frame time, then goes.
    for (int frame = 0; frame < 5 * 60 + 2; ++frame)
        engine.Frame(1.0f / 60);
    // The 302 frames above make 5.03 s, just past the five-second limit; a single event is no full
    // batch, so time sends it. The upload itself takes real time, hence the wait.
    ASSERT_TRUE(services.collector()->WaitForUploads(1, std::chrono::seconds(5)));
    EXPECT_EQ(collector.AcceptedIds().size(), 1u);
    // The event leaves the queue once the collector has accepted it, so it is not sent again.
    EXPECT_EQ(services.collector()->Queue().PendingEvents(), 0u);

    Engine noDataDir({"", "", true});
    // Started before the services are built, because the message is logged during their
    // construction.
    LogCapture log;
    LocalServices without(noDataDir, config);
    // The same address as above, but with nowhere to keep the queue no collector is made.
    EXPECT_FALSE(without.collector());
    EXPECT_TRUE(log.Contains("no data directory to queue events in"));
}

} // namespace
} // namespace tf::test
