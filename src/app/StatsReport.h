#pragma once
// StatsReport: the figures bench/ reads from a windowed run (--stats FILE), as JSON lines:
//   {"event":"first_frame","epoch_ms":...}   when the first frame has been presented
//   {"event":"scene","scene":"...","frames":N,"seconds":S,"fps":F,"draws":...,...}
// one "scene" line per stretch of one active scene, written when another becomes active and at
// the end; a scene's phases (SetPhase: the race's riding and its result screens) are stretches of
// their own, with "phase" in their line. A stretch's first frame is left out of its timing (it
// carries the scene's loading).
// The window's size at the end, the frames drawn (the others repeated the picture on screen), the
// mean draws, state changes and triangles (and those the GPU was sent) per drawn frame, the largest GPU
// texture and mesh memory, and the process's peak resident memory so far; with a memory budget, "memory_mb"
// and "memory_budget_mb" give each kind's largest sample of the stretch and its budget, and "memory_over" the
// kinds that went over it.

#include "engine/EngineSystem.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tf {
class Engine;
class MemoryBudget;
class Renderer;
} // namespace tf

namespace app {

class StatsReport : public tf::EngineSystem {
public:
    /// Registers with `engine`; add it after the renderer so it sees each frame's figures. When
    /// `path` cannot be written it logs so and records nothing.
    StatsReport(tf::Engine& engine, const tf::Renderer& renderer, const std::string& path,
                const tf::MemoryBudget* memory = nullptr);
    ~StatsReport() override;
    StatsReport(const StatsReport&) = delete;
    StatsReport& operator=(const StatsReport&) = delete;

    void Render(const tf::Time& time) override;
    /// Starts a stretch for a named part of the active scene; a new scene starts with none.
    void SetPhase(std::string name);

private:
    struct Stretch {
        std::string scene;
        std::string phase;
        long long frames = 0; ///< timed frames, after the first
        long long drawn = 0;  ///< of those, the frames drawn
        std::chrono::steady_clock::time_point start;
        std::chrono::steady_clock::time_point last;
        double draws = 0, stateChanges = 0, triangles = 0, trianglesSent = 0; ///< sums over the timed frames
        std::size_t textureBytes = 0, meshBytes = 0;
        std::vector<std::size_t> kindBytes; ///< per memory kind, the largest sample
    };
    void WriteStretch();

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    tf::Engine& engine;
    const tf::Renderer& renderer;
    const tf::MemoryBudget* memory;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool firstFrameWritten = false;
    Stretch stretch;
    std::string phase; ///< asked for, taken at the next frame
};

} // namespace app
