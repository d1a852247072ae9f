/*
 * Samples frame times and rates and turns them, with the renderer's and the memory figures, into
 * one 2D draw list. Render() takes its samples even while hidden, so the graph already holds
 * history when the overlay opens, and calls Rebuild() only while visible. Rebuild() empties the
 * list and refills it through AddRect() and AddText(), which append quads and extend the last draw
 * command where they can. The renderer is handed a bare pointer to that list by SetShown(), so a
 * rebuilt picture needs no second hand-over.
 */
#include "ui/FrameStatsOverlay.h"

#include "engine/Engine.h"
#include "engine/MemoryBudget.h"
#include "engine/ProcessMemory.h"
#include "input/Input.h"
#include "render/Renderer.h"
#include "ui/Font.h"
#include "ui/TextLayout.h"
#include "ui/Utf8.h"

#include <algorithm>
#include <fmt/format.h>

namespace tf {

namespace {

constexpr int kTextSize = 16;
// Sizes are in pixels. A bar reaches the full 60 px at 50 ms; longer frames are cut off there.
constexpr float kMargin = 8, kPanelWidth = 300, kGraphHeight = 60, kGraphMaxMs = 50;
constexpr glm::u8vec4 kPanel{0, 0, 0, 170}, kText{255, 255, 255, 255}, kBar{90, 220, 120, 255},
    kSlowBar{240, 90, 70, 255}, kBudgetLine{255, 255, 255, 110};

// Counts in units of 1024 * 1024 bytes: 1572864 gives "1.5 MB".
std::string Megabytes(std::size_t bytes) {
    return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

} // namespace

FrameStatsOverlay::FrameStatsOverlay(Engine& engine, const Input& input, Renderer& renderer)
    : engine(engine), input(input), renderer(renderer) {
    engine.AddSystem(*this);
}

FrameStatsOverlay::~FrameStatsOverlay() {
    // The renderer points at a member of this object, so the list is withdrawn before the members
    // are destroyed.
    renderer.SetTopOverlay(nullptr);
    engine.RemoveSystem(*this);
}

void FrameStatsOverlay::SetShown(bool shownNow) {
    visible = shownNow;
    // AddText() dereferences the font and runs only while visible, so loading it here is early
    // enough. It is kept after hiding, and showing again does not load it a second time.
    if (visible && !font) font = Font::Default(false); // loaded only for those who look
    if (!visible) list.Clear();
    renderer.SetTopOverlay(visible ? &list : nullptr);
}

void FrameStatsOverlay::BeginFrame(const Time&) {
    if (input.GetKeyDown(SDL_SCANCODE_F3)) SetShown(!visible);
}

void FrameStatsOverlay::Render(const Time&) {
    const auto now = std::chrono::steady_clock::now();
    // A zero time point means no frame came before, so the first call stores no interval.
    if (last != std::chrono::steady_clock::time_point{}) {
        frameMs[static_cast<std::size_t>(next)] =
            std::chrono::duration<float, std::milli>(now - last).count();
        // After this step `next` is the oldest slot, the one overwritten by the following frame;
        // Rebuild() starts reading there.
        next = (next + 1) % kGraphFrames;
    }
    last = now;
    ++framesThisSecond;
    if (renderer.lastFrame().drawn) ++drawnThisSecond;
    const float elapsed = std::chrono::duration<float>(now - secondStart).count();
    if (elapsed >= 1.0f) {
        // Divides by the real length of the window, which ends on a frame and so runs a little
        // over a second: 61 frames in 1.02 s give 59.8.
        fps = static_cast<float>(framesThisSecond) / elapsed;
        drawnFps = static_cast<float>(drawnThisSecond) / elapsed;
        framesThisSecond = drawnThisSecond = 0;
        secondStart = now;
    }
    if (visible) Rebuild();
}

void FrameStatsOverlay::AddRect(glm::vec2 min, glm::vec2 max, glm::u8vec4 color) {
    // Indices are absolute positions in the shared vertex array, so the base is taken before the
    // four corners are added.
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    list.vertices.push_back({{min.x, min.y}, {0, 0}, color});
    list.vertices.push_back({{min.x, max.y}, {0, 1}, color});
    list.vertices.push_back({{max.x, max.y}, {1, 1}, color});
    list.vertices.push_back({{max.x, min.y}, {1, 0}, color});
    const auto first = static_cast<std::uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Indices are appended without gaps, so an untextured, unclipped command at the end of the
    // list can simply grow by 6. The panel, all bars and the budget line end up in one command
    // this way, as Rebuild() adds them before any text.
    if (!list.commands.empty() && !list.commands.back().texture && list.commands.back().clip == glm::vec4(0))
        list.commands.back().indexCount += 6;
    else
        list.commands.push_back({nullptr, glm::vec4(0), first, 6});
}

float FrameStatsOverlay::AddText(std::string_view text, glm::vec2 upperLeft, int pixelSize,
                                 glm::u8vec4 color) {
    TextLayoutSettings settings;
    settings.pixelSize = pixelSize;
    settings.box = {kPanelWidth, static_cast<float>(pixelSize) * 2};
    settings.wrap = false;
    settings.truncate = false;
    const TextLayout layout = LayoutText(*font, utf8::Decode(text), settings);
    // Glyph quads are placed from the box's lower-left corner with y up, so the origin lies one
    // box height below the given corner: 32 px for 16 px text.
    const glm::vec2 origin = upperLeft - glm::vec2(0, settings.box.y);
    for (const PlacedGlyph& glyph : layout.glyphs) {
        // Skips glyphs with nothing to draw and keeps the index into pages() in range.
        if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= font->pages().size()) continue;
        const auto base = static_cast<std::uint32_t>(list.vertices.size());
        const glm::vec2 lo = origin + glyph.quad.min(), hi = origin + glyph.quad.max();
        const glm::vec2 uvLo = glyph.uv.min(), uvHi = glyph.uv.max();
        list.vertices.push_back({lo, uvLo, color});
        list.vertices.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, color});
        list.vertices.push_back({hi, uvHi, color});
        list.vertices.push_back({{hi.x, lo.y}, {uvHi.x, uvLo.y}, color});
        const auto first = static_cast<std::uint32_t>(list.indices.size());
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        const auto& page = font->pages()[static_cast<std::size_t>(glyph.page)];
        // A command has one texture, so a run of glyphs is split wherever the atlas page changes.
        if (!list.commands.empty() && list.commands.back().texture == page)
            list.commands.back().indexCount += 6;
        else
            list.commands.push_back({page, glm::vec4(0), first, 6});
    }
    // The line step, 20.8 px at size 16; Rebuild() uses the same factor to size the panel, so
    // change both together.
    return static_cast<float>(pixelSize) * 1.3f;
}

void FrameStatsOverlay::Rebuild() {
    list.Clear();
    // At least one pixel each way, so a window reported with no size never yields a zero screen
    // size.
    const glm::vec2 screen(std::max(engine.app().screenWidth, 1), std::max(engine.app().screenHeight, 1));
    list.screenSize = screen;
    const RenderStats& frame = renderer.lastFrame();
    std::vector<std::string> lines{
        fmt::format("{:.0f} fps, {:.0f} drawn/s", fps, drawnFps),
        fmt::format("draws {}  state changes {}", frame.backend.draws, frame.backend.stateChanges),
        fmt::format("triangles {}  sent {}", frame.triangles, frame.backend.trianglesSent),
        fmt::format("textures {}  meshes {}", Megabytes(frame.backend.textureBytes),
                    Megabytes(frame.backend.meshBytes)),
    };
    if (memory)
        for (const MemoryKind& kind : memory->kinds())
            lines.push_back(fmt::format("{} {} / {:.0f} MB{}", kind.name, Megabytes(kind.bytes),
                                        static_cast<double>(kind.budgetBytes) / (1024.0 * 1024.0),
                                        kind.over() ? "  OVER" : ""));
    // From here on this local hides the member of the same name, so the budget lines have to be
    // added above it.
    const ProcessMemory memory = ReadProcessMemory();
    lines.push_back(
        fmt::format("resident {}  peak {}", Megabytes(memory.residentBytes), Megabytes(memory.peakBytes)));

    const float lineHeight = kTextSize * 1.3f;
    // Needs the finished list of lines. Five lines give 24 + 60 + 5 * 20.8 = 188 px.
    const float height = kMargin * 3 + kGraphHeight + lineHeight * static_cast<float>(lines.size());
    const glm::vec2 topLeft(kMargin, screen.y - kMargin);
    AddRect({topLeft.x, topLeft.y - height}, {topLeft.x + kPanelWidth, topLeft.y}, kPanel);

    // The graph: one bar per frame, oldest on the left; red above the 60 Hz budget.
    const float graphBottom = topLeft.y - kMargin - kGraphHeight;
    const float barWidth = (kPanelWidth - 2 * kMargin) / kGraphFrames;
    for (int i = 0; i < kGraphFrames; ++i) {
        // Starts at the oldest slot and wraps: with next at 5, the first bar reads slot 5 and the
        // last one slot 4, the newest frame.
        const float ms = frameMs[static_cast<std::size_t>((next + i) % kGraphFrames)];
        // A 25 ms frame gives a bar of 30 px; slots not yet filled are 0 and give no height.
        const float h = std::min(ms / kGraphMaxMs, 1.0f) * kGraphHeight;
        const float x = topLeft.x + kMargin + barWidth * static_cast<float>(i);
        // Half a millisecond of slack keeps small timing jitter at 60 Hz from turning bars red;
        // they change above about 17.2 ms.
        AddRect({x, graphBottom}, {x + barWidth, graphBottom + h},
                ms > 1000.0f / 60.0f + 0.5f ? kSlowBar : kBar);
    }
    const float budget = graphBottom + (1000.0f / 60.0f) / kGraphMaxMs * kGraphHeight;
    AddRect({topLeft.x + kMargin, budget}, {topLeft.x + kPanelWidth - kMargin, budget + 1}, kBudgetLine);

    float y = graphBottom - kMargin;
    for (const std::string& line : lines)
        y -= AddText(line, {topLeft.x + kMargin, y}, kTextSize, kText);
}

} // namespace tf
