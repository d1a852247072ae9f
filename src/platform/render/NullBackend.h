#pragma once
// NullBackend: for headless runs and tests; no window, no GPU.
// Supports: every call, recorded for the last frame (views, draws with their material and
// matrices, overlay commands). Does not support: pixels (ReadPixels gives nullopt, so
// screenshots and thumbnails are refused).

#include "render/RenderBackend.h"

#include <vector>

namespace tf {

class NullBackend : public RenderBackend {
public:
    explicit NullBackend(glm::ivec2 size = {1280, 720}) : size(size) {}

    struct RecordedDraw {
        const Mesh* mesh = nullptr;
        Material material;
        glm::mat4 model{1.0f};
        int view = -1; ///< index into views
    };

    std::string_view Name() const override { return "null"; }
    bool CanReadPixels() const override { return false; }
    glm::ivec2 DrawableSize() const override { return size; }
    void SetDrawableSize(glm::ivec2 newSize) { size = newSize; }

    void BeginFrame() override;
    bool BeginView(const ViewState& view) override {
        views.push_back(view);
        return true;
    }
    void Draw(const DrawItem& item) override;
    void DrawOverlay(const DrawList2D& list) override { overlayCommands += list.commands.size(); }
    std::optional<ImageData> ReadPixels(const RenderTarget*) override { return std::nullopt; }
    void EndFrame() override { ++framesPresented; }
    bool CanPresentTarget() const override { return true; }
    void PresentTarget(const RenderTarget& target) override {
        presented.push_back({target.width(), target.height()});
    }

    // What the last frame did.
    std::vector<ViewState> views;
    std::vector<RecordedDraw> draws;
    std::size_t overlayCommands = 0;
    long long framesPresented = 0;
    std::vector<glm::ivec2> presented; ///< sizes of the targets stretched over the window

private:
    glm::ivec2 size;
};

} // namespace tf
