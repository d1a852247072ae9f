/*
 * Writes benchmark figures as JSON lines: one at the first rendered frame, then one for each
 * stretch of frames that share a scene and a phase. Render adds every frame to the current
 * stretch; when the scene or phase changes it writes the old stretch and opens a new one, and the
 * destructor writes the last. Each line is flushed at once, so the lines already written survive a
 * run that ends abruptly.
 */
#include "StatsReport.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MemoryBudget.h"
#include "engine/ProcessMemory.h"
#include "render/Renderer.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

// The renderer and the optional memory budget are used until destruction and must outlive this
// object. A file that cannot be opened is logged, and Render and WriteStretch then do nothing.
StatsReport::StatsReport(tf::Engine& engine, const tf::Renderer& renderer, const std::string& path,
                         const tf::MemoryBudget* memory)
    : engine(engine), renderer(renderer), memory(memory), file(std::fopen(path.c_str(), "w")) {
    if (!file) tf::Log::Error(fmt::format("[App] cannot write the statistics file \"{}\"", path));
    engine.AddSystem(*this);
}

StatsReport::~StatsReport() {
    // Removed first, so no further frame can reach the stretch while it is being written.
    engine.RemoveSystem(*this);
    WriteStretch();
}

void StatsReport::Render(const tf::Time&) {
    if (!file) return;
    const auto now = std::chrono::steady_clock::now();
    if (!firstFrameWritten) {
        firstFrameWritten = true;
        // Wall-clock time, unlike the steady clock used for the stretches, can be compared with
        // times taken by other processes. Counting microseconds keeps the fraction: 1500 of them
        // give 1.5 ms.
        const auto epoch = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        nlohmann::json line{{"event", "first_frame"}, {"epoch_ms", static_cast<double>(epoch.count()) / 1e3}};
        std::fprintf(file.get(), "%s\n", line.dump().c_str());
        std::fflush(file.get());
    }
    const std::string& scene = engine.scenes().GetActiveScene().name();
    // A phase ends with its scene. Clearing it before the comparison keeps the old name off the
    // new scene's stretch.
    if (scene != stretch.scene) phase.clear();
    if (scene != stretch.scene || phase != stretch.phase) {
        WriteStretch();
        stretch = {};
        stretch.scene = scene;
        stretch.phase = phase;
        // The frame that opens a stretch marks time zero and is not counted, so frames and
        // intervals match: 61 evenly spaced renders over one second give 60 frames and 60 fps.
        stretch.start = stretch.last = now;
        return;
    }
    if (memory) {
        const auto kinds = memory->kinds();
        // Growing the list keeps the peaks so far and starts new kinds at zero; entries are
        // matched to kinds by position.
        stretch.kindBytes.resize(kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i)
            stretch.kindBytes[i] = std::max(stretch.kindBytes[i], kinds[i].bytes);
    }
    const tf::RenderStats& frame = renderer.lastFrame();
    ++stretch.frames;
    stretch.last = now;
    // A frame that was not drawn counts towards fps but adds nothing to the drawing figures.
    if (!frame.drawn) return;
    ++stretch.drawn;
    stretch.draws += frame.backend.draws;
    stretch.stateChanges += frame.backend.stateChanges;
    stretch.triangles += static_cast<double>(frame.triangles);
    stretch.trianglesSent += static_cast<double>(frame.backend.trianglesSent);
    // Sizes are kept as peaks, while the counts above are summed and averaged when written.
    stretch.textureBytes = std::max(stretch.textureBytes, frame.backend.textureBytes);
    stretch.meshBytes = std::max(stretch.meshBytes, frame.backend.meshBytes);
}

// Only stores the name; the next Render notices the change and starts the new stretch.
void StatsReport::SetPhase(std::string name) {
    phase = std::move(name);
}

void StatsReport::WriteStretch() {
    // A stretch that was opened but never got a counted frame leaves no line.
    if (!file || stretch.frames == 0) return;
    const double seconds = std::chrono::duration<double>(stretch.last - stretch.start).count();
    const auto frames = static_cast<double>(stretch.frames);
    // Averages are per drawn frame, with at least 1 as divisor. For 120 frames in 2 s, 60 of them
    // drawn with 6000 draws in total: fps 60, drawn_fps 30, draws 100.
    const auto drawn = static_cast<double>(std::max(stretch.drawn, 1LL));
    constexpr double kMb = 1024.0 * 1024.0;
    nlohmann::json line{{"event", "scene"},
                        {"scene", stretch.scene},
                        {"frames", stretch.frames},
                        {"width", engine.app().screenWidth},
                        {"height", engine.app().screenHeight},
                        {"seconds", seconds},
                        {"fps", seconds > 0 ? frames / seconds : 0.0},
                        {"drawn_fps", seconds > 0 ? static_cast<double>(stretch.drawn) / seconds : 0.0},
                        {"draws", stretch.draws / drawn},
                        {"state_changes", stretch.stateChanges / drawn},
                        {"triangles", stretch.triangles / drawn},
                        {"triangles_sent", stretch.trianglesSent / drawn},
                        {"texture_mb", static_cast<double>(stretch.textureBytes) / kMb},
                        {"mesh_mb", static_cast<double>(stretch.meshBytes) / kMb},
                        {"peak_rss_mb", static_cast<double>(tf::ReadProcessMemory().peakBytes) / kMb}};
    if (!stretch.phase.empty()) line["phase"] = stretch.phase;
    if (memory) {
        nlohmann::json used = nlohmann::json::object(), budget = nlohmann::json::object(),
                       over = nlohmann::json::array();
        const auto kinds = memory->kinds();
        // Both sizes bound the loop, so a kind added since the last sampled frame is skipped.
        for (std::size_t i = 0; i < kinds.size() && i < stretch.kindBytes.size(); ++i) {
            used[kinds[i].name] = static_cast<double>(stretch.kindBytes[i]) / kMb;
            budget[kinds[i].name] = static_cast<double>(kinds[i].budgetBytes) / kMb;
            // The peak is what counts, and a kind exactly at its budget is not listed.
            if (stretch.kindBytes[i] > kinds[i].budgetBytes) over.push_back(kinds[i].name);
        }
        line["memory_mb"] = used;
        line["memory_budget_mb"] = budget;
        line["memory_over"] = over;
    }
    std::fprintf(file.get(), "%s\n", line.dump().c_str());
    std::fflush(file.get());
}

} // namespace app
