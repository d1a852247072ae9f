#include "render/Renderer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "render/ImageFile.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

namespace tf {

namespace {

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

Renderer::~Renderer() {
    engine.RemoveSystem(*this);
}

void Renderer::Render(const Time& time) {
    stats = {};
    renderBackend->BeginFrame();
    std::vector<Camera*> cameras = engine.FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const std::vector<Renderable*> renderables = engine.FindObjectsOfType<Renderable>();
    const DirectionalLight* sun = engine.FindObjectOfType<DirectionalLight>();
    const LightSettings light = sun ? sun->Settings() : defaultLight;
    const bool windowShown =
        std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
    if (!windowShown) ClearWindow(); // a window no camera draws to would show stale buffers
    for (const Camera* camera : cameras)
        DrawCamera(*camera, renderables, light, nullptr);
    if (overlay) renderBackend->DrawOverlay(*overlay);
    TakeDueScreenshots(time);
    renderBackend->EndFrame();
}

void Renderer::DrawCamera(const Camera& camera, const std::vector<Renderable*>& renderables,
                          const LightSettings& light, const SceneObject* subject) {
    const CameraView view = ViewOf(camera);
    items.clear();
    for (Renderable* renderable : renderables) {
        const SceneObject& object = renderable->gameObject();
        if (!camera.SeesLayer(object.layer)) continue;
        if (subject && !object.transform().IsChildOf(subject->transform())) continue;
        renderable->CollectDraws(view, items);
    }
    std::stable_sort(items.begin(), items.end(), DrawsBefore);
    const ViewState state{camera.targetTexture,
                          camera.PixelRect(),
                          camera.clearFlags,
                          camera.backgroundColor,
                          view.view,
                          view.projection,
                          light};
    ++stats.cameras;
    if (!renderBackend->BeginView(state)) return;
    for (const DrawItem& item : items) {
        renderBackend->Draw(item);
        ++stats.draws;
        stats.triangles += item.mesh->TriangleCount();
    }
    if (camera.targetTexture && camera.targetTexture->readBack)
        if (auto pixels = renderBackend->ReadPixels(camera.targetTexture.get())) {
            ImageData& image = *camera.targetTexture->image();
            const std::uint32_t version = image.version;
            image = std::move(*pixels);
            image.version = version + 1;
        }
}

void Renderer::ClearWindow() {
    const glm::ivec2 size = renderBackend->DrawableSize();
    ViewState black;
    black.viewport = {0, 0, size.x, size.y};
    renderBackend->BeginView(black);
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
    std::shared_ptr<RenderTarget> previous = std::exchange(camera.targetTexture, target);
    const DirectionalLight* sun = engine.FindObjectOfType<DirectionalLight>();
    DrawCamera(camera, engine.FindObjectsOfType<Renderable>(), sun ? sun->Settings() : defaultLight, subject);
    camera.targetTexture = std::move(previous);
    if (target->image()->rgba.empty()) return std::nullopt;
    return std::move(*target->image());
}

void Renderer::RequestScreenshot(std::string path) {
    screenshots.push_back({std::move(path), -1.0, false});
}

void Renderer::ScheduleScreenshot(std::string path, double seconds, bool quitAfter) {
    screenshots.push_back({std::move(path), seconds, quitAfter});
}

void Renderer::TakeDueScreenshots(const Time& time) {
    std::vector<Screenshot> due;
    std::erase_if(screenshots, [&](const Screenshot& shot) {
        if (shot.at > time.time) return false;
        due.push_back(shot);
        return true;
    });
    if (due.empty()) return;
    std::optional<ImageData> frame;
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
    if (shot.quitAfter) engine.Quit();
    screenshotTaken.Raise(shot.path, ok);
}

std::string Renderer::NextScreenshotPath(const std::string& directory) {
    for (int n = 1;; ++n) {
        std::string path = fmt::format("{}/trailflip-{:04}.png", directory, n);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return path;
    }
}

} // namespace tf
