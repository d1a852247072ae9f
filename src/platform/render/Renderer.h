#pragma once
// Renderer: the engine system that draws each frame. Render() draws every enabled Camera in
// increasing depth, each showing the live Renderables (meshes, sprites, particles) on its layers,
// sorted by render queue, sorting order, then front to back (opaque) or back to front
// (transparent); then the overlay list on top of the window; then presents. A frame whose picture
// would equal the one on screen (see FrameSignature.h) is not drawn at all, and neither is any
// frame while the window is hidden or unfocused (SetWindowShown); a due screenshot draws. The app's quality
// level (RenderQuality.h) sets the resolution window cameras draw at and whether particles show.
// It registers with the engine on construction and leaves on destruction.

#include "engine/EngineSystem.h"
#include "engine/Event.h"
#include "render/FrameSignature.h"
#include "render/Light.h"
#include "render/RenderBackend.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tf {

class Engine;
class SceneObject;

struct RenderStats {
    int cameras = 0;
    int draws = 0; ///< mesh draws
    std::size_t triangles = 0;
    BackendCounters backend;      ///< draw calls with the overlay's, state changes, GPU memory
    glm::ivec2 windowViewSize{0}; ///< pixels the window's cameras drew into (0: no window camera)
    bool drawn = false;           ///< false: the frame showed what was on screen already, or nothing (hidden)
};

class Renderer : public EngineSystem {
public:
    Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const Time& time) override;

    RenderBackend& backend() const { return *renderBackend; }
    /// Drawn over the window after the cameras; the list must outlive its use (nullptr: none).
    void SetOverlay(const DrawList2D* list) { overlay = list; }
    /// Drawn over that overlay (debug figures); the same rules.
    void SetTopOverlay(const DrawList2D* list) { topOverlay = list; }
    /// While false (the window is hidden or has lost focus) frames are not drawn.
    void SetWindowShown(bool shown);
    /// The next frame is drawn even if it equals the last (the window's pixels were lost).
    void Invalidate() { redraw = true; }
    /// Benchmarks: every frame is drawn, changed or not (hidden windows still draw nothing).
    bool drawEveryFrame = false;
    /// Light for lit materials while the scene has no live DirectionalLight.
    LightSettings defaultLight;

    /// Writes a PNG of the next frame as shown (overlay included). Backends that cannot read pixels
    /// refuse it with a log line. `screenshotTaken` reports the outcome either way.
    void RequestScreenshot(std::string path);
    /// The same at the first frame whose unscaled time reaches `seconds` (a paused game, an advert
    /// holding time, still gets its picture); with `quitAfter` the
    /// engine is asked to quit once it is written (or refused).
    void ScheduleScreenshot(std::string path, double seconds, bool quitAfter = true);
    /// A free numbered file name "trailflip-NNNN.png" in `directory` (F12 screenshots).
    static std::string NextScreenshotPath(const std::string& directory);
    Event<const std::string&, bool> screenshotTaken;

    /// Draws `camera`'s view now into an off-screen image of `size` pixels (rows bottom to top,
    /// alpha kept). With `subject`, only it and its children are drawn (thumbnails of templates).
    /// nullopt (logged) when the backend cannot read pixels.
    std::optional<ImageData> RenderToImage(Camera& camera, glm::ivec2 size,
                                           const SceneObject* subject = nullptr);
    /// False when RenderToImage would refuse (the null renderer of headless runs).
    bool CanRenderToImage() const;

    /// The last frame's figures; when it was not drawn, those of the last drawn one with `drawn` false.
    const RenderStats& lastFrame() const { return stats; }

private:
    struct Screenshot {
        std::string path;
        double at = 0;
        bool quitAfter = false;
    };

    /// The camera's draws in drawing order.
    static void Collect(const Camera& camera, const CameraView& view,
                        const std::vector<Renderable*>& renderables, const SceneObject* subject,
                        std::vector<DrawItem>& out);
    /// Draws `items` into `target` (the camera's own target or the scaled window image), its
    /// viewport scaled by `scale`.
    void Submit(const Camera& camera, const CameraView& view, const std::vector<DrawItem>& items,
                const LightSettings& light, const std::shared_ptr<RenderTarget>& target, glm::vec2 scale);
    /// The off-screen image window cameras draw into at this quality, or nullptr to draw directly.
    std::shared_ptr<RenderTarget> WindowTarget(float resolutionScale);
    void ClearWindow();
    void TakeDueScreenshots(const Time& time);
    void Finish(const Screenshot& shot, bool ok);

    Engine& engine;
    std::unique_ptr<RenderBackend> renderBackend;
    const DrawList2D* overlay = nullptr;
    const DrawList2D* topOverlay = nullptr;
    std::vector<Screenshot> screenshots;
    std::vector<std::vector<DrawItem>> cameraItems; ///< per camera, reused every frame
    FrameSignature shown, next;                     ///< of the picture on screen, and of this frame's
    bool redraw = true;
    bool windowShown = true;
    RenderStats stats;
    std::shared_ptr<RenderTarget> scaledWindow; ///< kept while its size is right
};

} // namespace tf
