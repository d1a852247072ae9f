// Main-thread cost of one analytics event: the local event log, and the collector client's
// on-disk queue (offline, so the worker sends nothing and the cap keeps dropping the oldest).
#include "engine/Log.h"
#include "services/CollectorAnalytics.h"
#include "services/LocalAnalytics.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path Scratch(const char* name) {
    const auto dir =
        std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

const tf::AnalyticsParameter kParams[] = {{"mode_id", "1"}, {"level_id", "3"}, {"car_id", "1"}};

void BM_LocalAnalyticsEvent(benchmark::State& state) {
    const auto dir = Scratch("tf-bench-log-");
    tf::LocalAnalytics analytics((dir / "analytics.jsonl").string());
    for (auto _ : state)
        analytics.LogEvent("Level_all_start", kParams);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LocalAnalyticsEvent);

void BM_CollectorQueueEvent(benchmark::State& state) {
    tf::Log::SetEcho(false);
    const auto dir = Scratch("tf-bench-queue-");
    tf::CollectorOptions options;
    options.url = "http://127.0.0.1:9/collect";
    options.queue.dir = (dir / "queue").string();
    options.online = [] { return false; };
    tf::CollectorAnalytics client(std::move(options));
    for (auto _ : state)
        client.LogEvent("Level_all_start", kParams);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CollectorQueueEvent);

} // namespace
