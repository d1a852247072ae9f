#pragma once
// FrameStatsOverlay: the debug overlay F3 shows and hides, drawn over everything in the window's
// top-left corner: frames per second and frames drawn per second, a graph of the last frame times
// (a line at 16.7 ms), draws, state changes and triangles of the last drawn frame, GPU texture and
// mesh memory, each kind of a MemoryBudget against its budget (marked when over), and the
// process's resident and peak memory. Register it after the renderer: it reads each frame's figures once
// drawn and builds its picture for the next frame. While hidden it costs nothing and leaves the frame
// unchanged.

#include "engine/EngineSystem.h"
#include "render/DrawList2D.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tf {

class Engine;
class Font;
class Input;
class MemoryBudget;
class Renderer;

class FrameStatsOverlay : public EngineSystem {
public:
    FrameStatsOverlay(Engine& engine, const Input& input, Renderer& renderer);
    ~FrameStatsOverlay() override;
    FrameStatsOverlay(const FrameStatsOverlay&) = delete;
    FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

    /// Shows a line "name N.N / B MB" per kind of `budget` (sampled by itself); it must outlive
    /// the overlay or be replaced (nullptr: none).
    void SetMemoryBudget(const MemoryBudget* budget) { memory = budget; }
    void SetShown(bool shown);
    bool shown() const { return visible; }

    void BeginFrame(const Time& time) override;
    void Render(const Time& time) override;

    static constexpr int kGraphFrames = 120;

private:
    void Rebuild();
    void AddRect(glm::vec2 min, glm::vec2 max, glm::u8vec4 color);
    /// Writes `text` from its upper-left corner; returns the height used.
    float AddText(std::string_view text, glm::vec2 upperLeft, int pixelSize, glm::u8vec4 color);

    Engine& engine;
    const Input& input;
    Renderer& renderer;
    std::shared_ptr<Font> font;
    const MemoryBudget* memory = nullptr;
    DrawList2D list;
    bool visible = false;
    std::array<float, kGraphFrames> frameMs{};
    int next = 0;
    std::chrono::steady_clock::time_point last{};
    std::chrono::steady_clock::time_point secondStart{};
    int framesThisSecond = 0, drawnThisSecond = 0;
    float fps = 0, drawnFps = 0;
};

} // namespace tf
