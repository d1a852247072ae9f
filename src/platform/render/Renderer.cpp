/*
 * Turns the scene into one frame. Render sorts the cameras by depth, gathers and sorts each one's
 * draw items, and feeds all of it into a signature that is compared with that of the picture on
 * screen. When it differs, or something forces a draw, the gathered lists are submitted, followed
 * by the stretched window image, the overlays and the due screenshots, between BeginFrame and
 * EndFrame. RenderToImage sends a single camera through the same Collect and Submit steps outside
 * that sequence and leaves the signatures untouched.
 */
#include "render/Renderer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "render/ImageFile.h"
#include "render/ParticleSystem.h"
#include "render/RenderQuality.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace tf {

namespace {

// Needs a material on both items. With equal queue and sorting order, two items at distances 10
// and 3 draw 10 first when transparent and 3 first when opaque.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.material->transparent) return a.viewDepth > b.viewDepth; // blend far things first
    return a.viewDepth < b.viewDepth; // near opaque things first hide more pixels early
}

CameraView ViewOf(const Camera& camera) {
    CameraView view;
    view.camera = &camera;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.position = camera.transform().position();
    view.right = camera.transform().right();
    view.up = camera.transform().up();
    return view;
}

} // namespace

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine(engine), renderBackend(std::move(backend)) {
    engine.AddSystem(*this);
}

// Calls into the engine through a stored reference, so the engine must outlive the renderer.
Renderer::~Renderer() {
    engine.RemoveSystem(*this);
}

void Renderer::SetWindowShown(bool shownNow) {
    // Only the step from hidden to shown forces a redraw; repeating the same state does not.
    if (shownNow && !windowShown) redraw = true; // what was on screen may be gone
    windowShown = shownNow;
}

void Renderer::Render(const Time& time) {
    // The other figures stay, so lastFrame() still describes the last drawn frame if this one
    // returns early.
    stats.drawn = false;
    const bool screenshotDue = std::any_of(screenshots.begin(), screenshots.end(),
                                           [&](const Screenshot& s) { return s.at <= time.unscaledTime; });
    // Leaves before anything is gathered, so a hidden window costs no scene search and the
    // signatures keep their state.
    if (!windowShown && !screenshotDue) return;
    std::vector<Camera*> cameras = engine.FindObjectsOfType<Camera>();
    // Stable, so cameras of equal depth keep the order in which the engine returned them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const RenderQuality quality = QualityOf(engine.app().qualityLevel);
    std::vector<Renderable*> renderables = engine.FindObjectsOfType<Renderable>();
    // Dropped before collection, so at Low a changing effect alters neither the draws nor the
    // signature and cannot cause a redraw by itself.
    if (!quality.particles)
        std::erase_if(renderables, [](Renderable* r) { return dynamic_cast<ParticleSystem*>(r) != nullptr; });
    const DirectionalLight* sun = engine.FindObjectOfType<DirectionalLight>();
    const LightSettings light = sun ? sun->Settings() : defaultLight;
    const bool windowCamera =
        std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
    const bool offscreen = std::any_of(cameras.begin(), cameras.end(),
                                       [](const Camera* c) { return c->targetTexture != nullptr; });

    std::vector<CameraView> views;
    views.reserve(cameras.size());
    // Collect clears and refills each inner list, so those that remain keep their capacity from
    // frame to frame.
    cameraItems.resize(cameras.size());
    // After the swap of the last drawn frame this holds an older signature, or after a skipped
    // frame that frame's own; either must go first.
    next.Clear();
    // Size and scale are part of the signature, so a resize or a new quality level redraws even a
    // still scene.
    next.AddWindow(renderBackend->DrawableSize(), quality.resolutionScale);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        views.push_back(ViewOf(*cameras[i]));
        // The items point at materials they do not own, so no renderable may go away between here
        // and Submit.
        Collect(*cameras[i], views[i], renderables, nullptr, cameraItems[i]);
        next.AddCamera(*cameras[i], views[i], light);
        for (const DrawItem& item : cameraItems[i])
            next.AddDraw(item);
    }
    if (overlay) next.AddOverlay(*overlay);
    if (topOverlay) next.AddOverlay(*topOverlay);
    // Off-screen cameras feed images others read, so they always draw.
    if (!redraw && !drawEveryFrame && !screenshotDue && !offscreen && next == shown) return;
    // From here `shown` describes the picture about to be drawn; a skipped frame never reaches
    // this, so it stays true to the screen.
    std::swap(shown, next);
    redraw = false;

    stats = {};
    stats.drawn = true;
    renderBackend->BeginFrame();
    if (!windowCamera) ClearWindow(); // a window no camera draws to would show stale buffers
    const std::shared_ptr<RenderTarget> scaled =
        windowCamera ? WindowTarget(quality.resolutionScale) : nullptr;
    // Window cameras place their viewports on the app's screen size; the image takes their share of it.
    const glm::vec2 screen =
        glm::max(glm::vec2(engine.app().screenWidth, engine.app().screenHeight), glm::vec2(1));
    // Measured against the app's screen size, which may differ from the drawable size. With a
    // 1600x900 screen, a 3200x1800 drawable and quality 0.6, the image is 1920x1080 and the scale
    // 1.2, not 0.6.
    const glm::vec2 scale = scaled ? glm::vec2(scaled->width(), scaled->height()) / screen : glm::vec2(1);
    if (windowCamera)
        stats.windowViewSize =
            scaled ? glm::ivec2(scaled->width(), scaled->height()) : renderBackend->DrawableSize();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        // A camera with its own target keeps it and its unscaled viewport; the quality scale is
        // for window cameras only.
        if (scaled && !camera.targetTexture)
            Submit(camera, views[i], cameraItems[i], light, scaled, scale);
        else
            Submit(camera, views[i], cameraItems[i], light, camera.targetTexture, glm::vec2(1));
    }
    // Has to come before the overlays, because the stretched image would cover them.
    if (scaled) renderBackend->PresentTarget(*scaled);
    if (overlay) renderBackend->DrawOverlay(*overlay);
    if (topOverlay) renderBackend->DrawOverlay(*topOverlay);
    // The picture is complete with its overlays here but the frame has not ended, so the window
    // can still be read back.
    TakeDueScreenshots(time);
    stats.backend = renderBackend->Counters();
    renderBackend->EndFrame();
}

// A scale of exactly 1 draws straight to the window, and dropping the image then lets go of its
// memory.
std::shared_ptr<RenderTarget> Renderer::WindowTarget(float resolutionScale) {
    if (resolutionScale == 1.0f || !renderBackend->CanPresentTarget()) {
        scaledWindow.reset();
        return nullptr;
    }
    // A 1281x721 drawable at 0.8 gives 1024.8 by 576.8, rounded to 1025x577; the lower bound
    // covers a drawable of zero size.
    const glm::ivec2 size = glm::max(
        glm::ivec2(glm::round(glm::vec2(renderBackend->DrawableSize()) * resolutionScale)), glm::ivec2(1));
    // A target's size is fixed at construction, so another size needs a new one.
    if (!scaledWindow || scaledWindow->width() != size.x || scaledWindow->height() != size.y) {
        scaledWindow = std::make_shared<RenderTarget>(size.x, size.y);
        // Otherwise Submit would copy the whole window image back from the backend every drawn
        // frame.
        scaledWindow->readBack = false;
    }
    return scaledWindow;
}

void Renderer::Collect(const Camera& camera, const CameraView& view,
                       const std::vector<Renderable*>& renderables, const SceneObject* subject,
                       std::vector<DrawItem>& out) {
    // The list is refilled, not extended: callers may hand in last frame's.
    out.clear();
    for (Renderable* renderable : renderables) {
        const SceneObject& object = renderable->gameObject();
        if (!camera.SeesLayer(object.layer)) continue;
        if (subject && !object.transform().IsChildOf(subject->transform())) continue;
        renderable->CollectDraws(view, out);
    }
    // Stable, so items that tie on every criterion keep their collection order and do not swap
    // places between frames.
    std::stable_sort(out.begin(), out.end(), DrawsBefore);
}

void Renderer::Submit(const Camera& camera, const CameraView& view, const std::vector<DrawItem>& items,
                      const LightSettings& light, const std::shared_ptr<RenderTarget>& target,
                      glm::vec2 scale) {
    const glm::vec4 rect = camera.PixelRect();
    // A right-half viewport of 800, 0, 800, 900 at scale 0.6 becomes 480, 0, 480, 540. Width and
    // height stay at least 1 after rounding.
    const glm::ivec4 viewport =
        scale == glm::vec2(1)
            ? glm::ivec4(rect)
            : glm::ivec4(glm::round(glm::vec2(rect.x, rect.y) * scale),
                         glm::max(glm::ivec2(glm::round(glm::vec2(rect.z, rect.w) * scale)), glm::ivec2(1)));
    const ViewState state{target,          viewport, camera.clearFlags, camera.backgroundColor, view.view,
                          view.projection, light};
    ++stats.cameras;
    // A refused view still counts as a camera but adds no draws and leaves the target's earlier
    // pixels in place.
    if (!renderBackend->BeginView(state)) return;
    for (const DrawItem& item : items) {
        renderBackend->Draw(item);
        ++stats.draws;
        stats.triangles += item.mesh->TriangleCount();
    }
    if (target && target->readBack)
        if (auto pixels = renderBackend->ReadPixels(target.get())) {
            // The image object is overwritten in place, so whoever holds its pointer sees the new
            // pixels. The move also replaces the version, hence it is saved first and raised by
            // one, such as 7 to 8.
            ImageData& image = *target->image();
            const std::uint32_t version = image.version;
            image = std::move(*pixels);
            image.version = version + 1;
        }
}

void Renderer::ClearWindow() {
    const glm::ivec2 size = renderBackend->DrawableSize();
    ViewState black;
    // Covers the whole drawable, in the backend's pixels and not the app's screen size.
    black.viewport = {0, 0, size.x, size.y};
    renderBackend->BeginView(black);
}

bool Renderer::CanRenderToImage() const {
    return renderBackend->CanReadPixels();
}

std::optional<ImageData> Renderer::RenderToImage(Camera& camera, glm::ivec2 size,
                                                 const SceneObject* subject) {
    if (!renderBackend->CanReadPixels()) {
        Log::Warning(fmt::format("[Render] off-screen image refused: the {} renderer has no pixels",
                                 renderBackend->Name()));
        return std::nullopt;
    }
    auto target = std::make_shared<RenderTarget>(size.x, size.y);
    target->readBack = true;
    // Set before ViewOf and Submit, so that whatever the camera derives from its target is taken
    // from this image; the previous target is put back afterwards.
    std::shared_ptr<RenderTarget> previous = std::exchange(camera.targetTexture, target);
    const DirectionalLight* sun = engine.FindObjectOfType<DirectionalLight>();
    const CameraView view = ViewOf(camera);
    std::vector<DrawItem> items;
    // No quality level applies here: particle systems are collected and the image is not scaled.
    Collect(camera, view, engine.FindObjectsOfType<Renderable>(), subject, items);
    Submit(camera, view, items, sun ? sun->Settings() : defaultLight, target, glm::vec2(1));
    camera.targetTexture = std::move(previous);
    std::optional<ImageData> image;
    // Still empty if the backend refused the view or returned no pixels; the caller then gets
    // nullopt.
    if (!target->image()->rgba.empty()) image = std::move(*target->image());
    // Thumbnails render many in one frame: each target's GPU memory goes before the next is made.
    target.reset();
    // Works only after the camera has its old target back and `target` is reset, as either
    // reference would keep the image alive.
    renderBackend->ReleaseExpired();
    return image;
}

void Renderer::RequestScreenshot(std::string path) {
    // A time of -1 lies before any clock counting up from zero, so the shot is due at the next
    // Render.
    screenshots.push_back({std::move(path), -1.0, false});
}

void Renderer::ScheduleScreenshot(std::string path, double seconds, bool quitAfter) {
    screenshots.push_back({std::move(path), seconds, quitAfter});
}

void Renderer::TakeDueScreenshots(const Time& time) {
    std::vector<Screenshot> due;
    // Due shots leave the list before any is reported, so a screenshotTaken handler may request
    // another without disturbing the loop below.
    std::erase_if(screenshots, [&](const Screenshot& shot) {
        if (shot.at > time.unscaledTime) return false;
        due.push_back(shot);
        return true;
    });
    if (due.empty()) return;
    std::optional<ImageData> frame;
    // Read once and shared by all the shots due in this frame.
    if (renderBackend->CanReadPixels()) frame = renderBackend->ReadPixels(nullptr);
    for (const Screenshot& shot : due) {
        if (!frame) {
            Log::Error(fmt::format(
                "[Render] screenshot \"{}\" refused: the {} renderer draws no pixels (run with a window)",
                shot.path, renderBackend->Name()));
            Finish(shot, false);
            continue;
        }
        const bool ok = WritePng(shot.path, *frame, true);
        if (ok) Log::Info(fmt::format("[Render] screenshot written to \"{}\"", shot.path));
        Finish(shot, ok);
    }
}

void Renderer::Finish(const Screenshot& shot, bool ok) {
    // Also asked for when the shot failed, so an unattended run ends either way.
    if (shot.quitAfter) engine.Quit();
    screenshotTaken.Raise(shot.path, ok);
}

// Takes the lowest free number: with 0001 and 0003 present it returns 0002. The file is not
// created, so a second call before the write returns the same path.
std::string Renderer::NextScreenshotPath(const std::string& directory) {
    for (int n = 1;; ++n) {
        std::string path = fmt::format("{}/trailflip-{:04}.png", directory, n);
        std::error_code error;
        // With the error code overload a failed check does not throw; it counts as not existing
        // and ends the search.
        if (!std::filesystem::exists(path, error)) return path;
    }
}

} // namespace tf
