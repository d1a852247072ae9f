/*
 * Checks what the renderer decides to draw, and when, without a GPU. The fixture gives a Renderer
 * a NullBackend that records views, draws, overlay commands and presented frames; the tests build
 * a scene, run engine.Frame and read those records. One group covers the order and choice of
 * cameras and meshes. Another covers frame skipping: an unchanged picture or a hidden window is
 * not drawn again unless something needs it. The rest covers screenshots, the overlay and the
 * renderer's end of life.
 */
#include "render/Renderer.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "render/MeshRenderer.h"
#include "render/NullBackend.h"
#include "render/SpriteRenderer.h"

#include <functional>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        auto owned = std::make_unique<NullBackend>();
        // Taken before the move, since the renderer owns the backend from then on. The pointer is
        // good only as long as `renderer` lives.
        backend = owned.get();
        renderer = std::make_unique<Renderer>(engine, std::move(owned));
    }

    Camera& AddCamera(const std::string& name, float depth) {
        SceneObject& o = engine.CreateObject(name);
        o.transform().localPosition = {0, 0, -10};
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    // With a queue of -1 the `transparent` flag decides where the mesh goes, so glass is drawn
    // after opaque meshes without naming a queue.
    MeshRenderer& AddMesh(const std::string& name, glm::vec3 at, bool transparent = false, int queue = -1) {
        SceneObject& o = engine.CreateObject(name);
        o.transform().localPosition = at;
        Material m;
        m.transparent = transparent;
        m.renderQueue = queue;
        // The colour is set once, so it keeps the starting position even if a test moves the
        // object later.
        m.color = {at, 1}; // marks the draw
        return o.AddComponent<MeshRenderer>(cube, m);
    }
    /// Positions of the drawn items of view `view`, in draw order, by their marker colour.
    std::vector<glm::vec3> DrawnAt(int view) const {
        std::vector<glm::vec3> out;
        for (const auto& d : backend->draws)
            if (d.view == view) out.emplace_back(d.material.color);
        return out;
    }

    // Declared before `renderer`, so the renderer is destroyed first and can still unregister from
    // a live engine.
    Engine engine;
    NullBackend* backend = nullptr;
    std::unique_ptr<Renderer> renderer;
    // All boxes share this mesh, so marking it changed touches every one of them.
    std::shared_ptr<Mesh> cube = std::make_shared<Mesh>(Mesh::Cube());
};

TEST_F(RendererTest, CamerasDrawInDepthOrderWithTheirOwnClearAndLayers) {
    // Created before the camera that draws first, so creation order alone cannot pass the test.
    Camera& ui = AddCamera("Late", 5);
    ui.clearFlags = ClearFlags::DepthOnly;
    // Bit 5 stands for layer 5, so this camera skips the mesh left on the default layer.
    ui.cullingMask = 1u << 5;
    AddCamera("Early", -1).backgroundColor = {1, 0, 0, 1};
    AddMesh("Default", {1, 0, 0});
    AddMesh("OnLayer5", {5, 0, 0}).gameObject().layer = 5;
    engine.Frame(kFrame);
    ASSERT_EQ(backend->views.size(), 2u);
    EXPECT_EQ(backend->views[0].clear, ClearFlags::SolidColor);
    EXPECT_EQ(backend->views[0].clearColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(backend->views[1].clear, ClearFlags::DepthOnly);
    EXPECT_EQ(DrawnAt(0), (std::vector<glm::vec3>{{1, 0, 0}, {5, 0, 0}})); // all layers
    EXPECT_EQ(DrawnAt(1), (std::vector<glm::vec3>{{5, 0, 0}}));
    EXPECT_EQ(backend->framesPresented, 1);
    EXPECT_EQ(renderer->lastFrame().cameras, 2);
    // Triangles are counted per draw, not per object: two cubes in the first view and one in the
    // second make 3 * 12 = 36.
    EXPECT_EQ(renderer->lastFrame().triangles, 36u);
}

TEST_F(RendererTest, QueuesThenOrderThenDistanceDecideDrawOrder) {
    AddCamera("Camera", 0);
    AddMesh("FarOpaque", {0, 0, 8});
    AddMesh("NearOpaque", {0, 0, 1});
    AddMesh("NearGlass", {1, 0, 1}, true);
    AddMesh("FarGlass", {1, 0, 8}, true);
    AddMesh("Sky", {2, 0, 50}, false, RenderQueue::Background);
    // The camera is at z = -10, which makes this the nearest opaque mesh. It would come first by
    // distance, so its place after the others shows that the sorting order is compared before
    // distance. The sky, 60 units ahead, likewise comes first only through its queue.
    auto& late = AddMesh("SortedLate", {3, 0, 0});
    late.sortingOrder = 1;
    engine.Frame(kFrame);
    EXPECT_EQ(DrawnAt(0), (std::vector<glm::vec3>{{2, 0, 50}, // background queue first
                                                  {0, 0, 1},  // opaque near to far
                                                  {0, 0, 8},
                                                  {3, 0, 0}, // higher sorting order within the queue
                                                  {1, 0, 8}, // transparent far to near
                                                  {1, 0, 1}}));
}

TEST_F(RendererTest, OnlyLiveRenderersAndCamerasCount) {
    AddCamera("Camera", 0);
    AddCamera("Off", 1).SetEnabled(false);
    AddMesh("Shown", {1, 0, 0});
    AddMesh("Disabled", {2, 0, 0}).SetEnabled(false);
    AddMesh("Inactive", {3, 0, 0}).gameObject().SetActive(false);
    // Drops only this renderer's reference; the cube stays alive for the others.
    AddMesh("NoMesh", {4, 0, 0}).mesh = nullptr;
    engine.Frame(kFrame);
    EXPECT_EQ(backend->views.size(), 1u);
    EXPECT_EQ(DrawnAt(0), (std::vector<glm::vec3>{{1, 0, 0}}));
}

TEST_F(RendererTest, WithoutAWindowCameraTheWindowIsStillCleared) {
    AddCamera("ToTexture", 0).targetTexture = std::make_shared<RenderTarget>(8, 8);
    engine.Frame(kFrame);
    // One camera gives two views: a clear of the whole window with no target comes first, then the
    // camera's own view into its texture.
    ASSERT_EQ(backend->views.size(), 2u);
    EXPECT_EQ(backend->views[0].target, nullptr);
    EXPECT_EQ(backend->views[0].viewport, glm::ivec4(0, 0, 1280, 720));
    EXPECT_NE(backend->views[1].target, nullptr);
}

TEST_F(RendererTest, SpritesAreUnlitTwoSidedAndTransparent) {
    AddCamera("Camera", 0);
    auto& sprite = engine.CreateObject("Sprite").AddComponent<SpriteRenderer>();
    sprite.color = {0, 1, 0, 0.5f};
    sprite.flipX = true;
    engine.Frame(kFrame);
    ASSERT_EQ(backend->draws.size(), 1u);
    const Material& m = backend->draws[0].material;
    EXPECT_FALSE(m.lit);
    EXPECT_TRUE(m.transparent);
    EXPECT_EQ(m.cull, CullMode::None);
    EXPECT_EQ(m.color, sprite.color);
    const Mesh& quad = *backend->draws[0].mesh;
    EXPECT_EQ(quad.uvs[0], glm::vec2(1, 0)) << "flipX mirrors the texture";
}

TEST_F(RendererTest, AFrameThatWouldShowThePictureOnScreenIsNotDrawn) {
    Camera& camera = AddCamera("Camera", 0);
    MeshRenderer& box = AddMesh("Box", {0, 0, 0});
    DrawList2D overlay;
    overlay.vertices.resize(3);
    overlay.indices = {0, 1, 2};
    overlay.commands.push_back({nullptr, glm::vec4(0), 0, 3});
    // The renderer keeps the pointer and looks at the list again every frame. The overlay edits
    // below are noticed without another SetOverlay, and the list has to outlive the frames that
    // use it.
    renderer->SetOverlay(&overlay);
    engine.Frame(kFrame);
    ASSERT_EQ(backend->framesPresented, 1);
    engine.Frame(kFrame);
    EXPECT_EQ(backend->framesPresented, 1) << "nothing changed";
    EXPECT_FALSE(renderer->lastFrame().drawn);
    // The 12 are the cube's; the overlay's single triangle is not counted.
    EXPECT_EQ(renderer->lastFrame().triangles, 12u) << "the figures of the picture on screen stay";

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes are applied in turn and not undone, so their order matters. The box is switched
    // off only after its move, recolouring and mesh edit, which would not show on a disabled box.
    // MarkChanged alone must cause a redraw, although no vertex differs.
    const std::vector<Change> changes{
        {"moved", [&] { box.transform().localPosition.x += 0.01f; }},
        {"recoloured", [&] { box.material.color.g = 0.5f; }},
        {"mesh edited", [&] { cube->MarkChanged(); }},
        {"switched off", [&] { box.SetEnabled(false); }},
        {"camera turned", [&] { camera.transform().localPosition.y += 1; }},
        {"background", [&] { camera.backgroundColor.r = 0.9f; }},
        {"overlay vertex", [&] { overlay.vertices[1].position.x = 5; }},
        {"overlay texture", [&] { overlay.commands[0].texture = std::make_shared<ImageData>(); }},
        {"window resized",
         [&] {
             backend->SetDrawableSize({800, 600});
         }},
        {"quality", [&] { engine.app().qualityLevel = 1; }},
        {"told the pixels are lost", [&] { renderer->Invalidate(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const long long before = backend->framesPresented;
        change.apply();
        // The first frame after a change must be presented. The second must not be, which shows
        // that the new state has become the one compared against.
        engine.Frame(kFrame);
        EXPECT_EQ(backend->framesPresented, before + 1);
        EXPECT_TRUE(renderer->lastFrame().drawn);
        engine.Frame(kFrame);
        EXPECT_EQ(backend->framesPresented, before + 1) << "and then it holds still";
    }
    renderer->drawEveryFrame = true;
    engine.Frame(kFrame);
    // One first frame, one for each of the 11 changes and this one make 13; the skipped frames add
    // nothing.
    EXPECT_EQ(backend->framesPresented, static_cast<long long>(changes.size()) + 2) << "timedemos draw all";
}

TEST_F(RendererTest, AHiddenWindowDrawsNothingButADueScreenshot) {
    AddCamera("Camera", 0);
    MeshRenderer& box = AddMesh("Box", {0, 0, 0});
    renderer->SetWindowShown(false);
    for (int i = 0; i < 3; ++i) {
        // Moving the box puts the picture out of date every frame, so only the hidden window can
        // be what holds the drawing back.
        box.transform().localPosition.x += 1;
        engine.Frame(kFrame);
    }
    EXPECT_EQ(backend->framesPresented, 0);
    LogCapture log; // the null backend refuses the screenshot itself
    renderer->RequestScreenshot("hidden.png");
    engine.Frame(kFrame);
    // The due screenshot forces a single frame, even though the backend then refuses to hand over
    // pixels.
    EXPECT_EQ(backend->framesPresented, 1);
    renderer->SetWindowShown(true);
    engine.Frame(kFrame);
    EXPECT_EQ(backend->framesPresented, 2) << "shown again, the window is drawn even though nothing moved";
}

TEST_F(RendererTest, CamerasDrawingIntoImagesDrawEveryFrame) {
    AddCamera("ToTexture", 0).targetTexture = std::make_shared<RenderTarget>(8, 8);
    for (int i = 0; i < 3; ++i)
        engine.Frame(kFrame);
    // Nothing moves in this scene, yet no frame is skipped: a picture that goes into an image is
    // not covered by the comparison with the one on screen.
    EXPECT_EQ(backend->framesPresented, 3);
}

TEST_F(RendererTest, OverlayIsDrawnAfterTheCameras) {
    DrawList2D overlay;
    overlay.commands.resize(3);
    renderer->SetOverlay(&overlay);
    engine.Frame(kFrame);
    EXPECT_EQ(backend->overlayCommands, 3u);
    // Taking the overlay away counts as a change of picture. If the next frame were skipped, the
    // backend would still report 3 commands.
    renderer->SetOverlay(nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(backend->overlayCommands, 0u);
}

TEST_F(RendererTest, NullBackendRefusesPixelsWithAClearLine) {
    LogCapture log;
    std::vector<std::pair<std::string, bool>> outcomes;
    renderer->screenshotTaken.Add([&](const std::string& path, bool ok) { outcomes.emplace_back(path, ok); });
    // Due after 0.1 seconds, about six frames of 1/60, and set to end the run. The first frame
    // below therefore reports only "now.png" and must not quit.
    renderer->ScheduleScreenshot("later.png", 0.1, true);
    renderer->RequestScreenshot("now.png");
    engine.Frame(kFrame);
    EXPECT_EQ(outcomes, (std::vector<std::pair<std::string, bool>>{{"now.png", false}}));
    EXPECT_TRUE(log.Contains("screenshot \"now.png\" refused"));
    EXPECT_FALSE(engine.QuitRequested());
    // Ten more frames reach about 0.18 seconds, well past the due time. The limit keeps the test
    // from hanging if the quit request never comes.
    for (int i = 0; i < 10 && !engine.QuitRequested(); ++i)
        engine.Frame(kFrame);
    EXPECT_TRUE(engine.QuitRequested()) << "a refused scheduled screenshot still ends the run";
    EXPECT_EQ(outcomes.back(), std::make_pair(std::string("later.png"), false));

    Camera& camera = AddCamera("Camera", 0);
    // Rendering to an image is asked for directly, outside a frame, and the refusal comes back as
    // an empty result with its own log line.
    EXPECT_FALSE(renderer->RenderToImage(camera, {16, 16}).has_value());
    EXPECT_TRUE(log.Contains("off-screen image refused"));
}

TEST_F(RendererTest, UnregistersWhenDestroyed) {
    // This destroys the backend too, so `backend` must not be read after it.
    renderer.reset();
    engine.Frame(kFrame); // AddressSanitizer stops here if the engine still calls the dead renderer
}

} // namespace
} // namespace tf::test
