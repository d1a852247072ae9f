/*
 * Re-runs a recorded race and reports whether it ends as recorded. RunHeadlessRace does the
 * simulation and calls back twice: `attach` puts a Platform on the race's engine, and `onFrame`
 * feeds FramePacer and watches the Escape key. The exit code is 0 for a matching finish or a stop
 * by the player and 1 for the rest.
 */
#include "ReplayCommand.h"

#include "Platform.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "race/LevelController.h"
#include "race/check/HeadlessRace.h"
#include "race/replay/ReplayStore.h"
#include "services/ServicesConfig.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <thread>
#include <tuple>
#include <vector>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

/// Wall time of every frame, and the pace of a playback that is not a benchmark.
class FramePacer {
public:
    FramePacer(const Pellam::Replay& replay, bool paced) : replay(replay), paced(paced) {}

    void AfterFrame() {
        const Clock::time_point now = Clock::now();
        if (paced) {
            // A frame is due its recorded length after the end of the one before. With the last
            // end at 100 ms and a length of 16 ms, a frame ready at 110 sleeps until 116; one
            // ready at 120 does not sleep, and the lost 4 ms are not made up, since `last` becomes
            // the actual end.
            const auto due = last + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(replay.FrameSeconds(frame)));
            if (due > now) std::this_thread::sleep_until(due);
        }
        const Clock::time_point end = Clock::now();
        // The first interval began when the pacer was constructed and so includes the race's
        // setup. It is left out: 301 frames give 300 times.
        if (frame > 0) seconds.push_back(std::chrono::duration<double>(end - last).count());
        last = end;
        ++frame;
    }
    /// {"event":"benchmark",...}: frames, seconds, mean fps and frame-time percentiles in ms.
    std::string Json(const std::string& file) const {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        double total = 0;
        for (double s : seconds)
            total += s;
        auto percentile = [&](double p) {
            if (sorted.empty()) return 0.0;
            // Rounds to the nearest position in the sorted times: for 100 times, 0.9 gives 89.1 +
            // 0.5, cut to index 89. The empty case returns earlier, as size() - 1 would wrap
            // around.
            const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
            return sorted[at] * 1000.0;
        };
        const double fps = total > 0 ? static_cast<double>(sorted.size()) / total : 0;
        return fmt::format(R"({{"event":"benchmark","replay":"{}","frames":{},"seconds":{:.3f},"fps":{:.1f},)"
                           R"("p50_ms":{:.3f},"p90_ms":{:.3f},"p99_ms":{:.3f}}})",
                           file, sorted.size(), total, fps, percentile(0.5), percentile(0.9),
                           percentile(0.99));
    }

private:
    const Pellam::Replay& replay;
    bool paced;
    std::uint64_t frame = 0;
    Clock::time_point last = Clock::now();
    std::vector<double> seconds;
};

/// The file name as a JSON string body (quotes and backslashes escaped, controls dropped).
std::string JsonText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 names, would
        // be negative and dropped with the controls.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out;
}

} // namespace

int ReplayCommand(const ReplayOptions& options) {
    std::string error;
    const std::optional<Pellam::Replay> replay = Pellam::ReadReplayFile(options.file, &error);
    if (!replay) {
        std::fprintf(stderr, "trailflip: cannot play %s: %s\n", options.file.c_str(), error.c_str());
        return 1;
    }
    Pellam::RaceSetup setup;
    setup.contentDir = options.contentDir;
    setup.replay = std::make_shared<const Pellam::Replay>(*replay);
    // Allows the recorded length at 60 frames a second plus a minute, but at least 900 seconds:
    // 36000 frames make 660 and get 900, 72000 frames get 1260.
    setup.maxSeconds = std::max(900.0, replay->FrameCount() / 60.0 + 60.0);
    Platform* platform = nullptr;
    setup.attach = [&](tf::Engine& engine) -> std::shared_ptr<void> {
        tf::WindowConfig window;
        window.vsync = !options.benchmark; // a benchmark draws as fast as it can: no waiting for the display
        if (options.windowSize) std::tie(window.width, window.height) = *options.windowSize;
        auto devices = std::make_shared<Platform>(engine, options.headless, tf::ServicesConfig{}, window);
        // The returned pointer owns the devices; this bare one only lets `onFrame` reach the input
        // while the race runs.
        platform = devices.get();
        return devices;
    };
    FramePacer pacer(*replay, !options.benchmark && !options.headless);
    setup.onFrame = [&](const Pellam::LevelController& race) {
        pacer.AfterFrame();
        if (platform && platform->input().GetKeyDown(SDL_SCANCODE_ESCAPE)) race.engine().Quit();
    };
    const Pellam::RaceResult result = Pellam::RunHeadlessRace(setup);
    // Has to precede the next check, which would report a stop by the player as a failure.
    if (result.problem == "stopped") return 0; // the player closed the window or pressed Esc
    // A problem in a race that still finished is not decided here: the comparison of the two ends
    // settles it.
    if (!result.problem.empty() && !result.finished) {
        std::fprintf(stderr, "trailflip: cannot play %s: %s\n", options.file.c_str(), result.problem.c_str());
        return 1;
    }
    // Printed before the comparison, so the figures appear even when the command goes on to return
    // 1.
    if (options.benchmark) std::printf("%s\n", pacer.Json(JsonText(options.file)).c_str());
    // Compares the whole recorded end, not the time alone, and a run without a replay of its own
    // counts as different.
    const bool same = result.replay && result.replay->end == replay->end;
    if (!same) {
        std::fprintf(
            stderr, "trailflip: the replay did not reach its recorded finish (%.3f s recorded, %.3f s now)\n",
            replay->end.time, result.time);
        return 1;
    }
    tf::Log::Info(fmt::format("[Replay] {} finished in {:.2f} s, as recorded", options.file, result.time));
    return 0;
}

} // namespace app
