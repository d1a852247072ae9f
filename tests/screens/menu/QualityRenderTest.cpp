// The graphics quality chosen in the settings reaches the renderer: the race view's resolution,
// and particle effects left out on Low.
#include "../result/ScreenHarness.h"
#include "render/Camera.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/NullBackend.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "screens/menu/UISetting.h"

namespace Pellam::test {
namespace {

class QualityRenderTest : public ScreenHarness {
protected:
    // Points into the backend that the renderer owns, so it is valid only as long as the renderer
    // is.
    tf::NullBackend* backend = nullptr;
    std::unique_ptr<tf::Renderer> renderer;

    QualityRenderTest() {
        auto null = std::make_unique<tf::NullBackend>(glm::ivec2(1920, 1080));
        // Taken before the move below, which leaves the local pointer empty.
        backend = null.get();
        renderer = std::make_unique<tf::Renderer>(engine, std::move(null));
        tf::SceneObject& eye = engine.CreateObject("Camera");
        eye.AddComponent<tf::Camera>();
        eye.transform().localPosition = {0, 0, -10};
        tf::SceneObject& box = engine.CreateObject("Box");
        box.AddComponent<tf::MeshRenderer>(std::make_shared<tf::Mesh>(tf::Mesh::Cube()), tf::Material{});
        auto& sparks = engine.CreateObject("Sparks").AddComponent<tf::ParticleSystem>();
        sparks.Emit(20);
        UIManager::Instance->ShowPopup<UISetting>();
        Seconds(0.3f);
    }
    // Ends the renderer while the engine it was built on still exists, as the harness base is
    // destroyed after this body.
    ~QualityRenderTest() override { renderer.reset(); }
};

TEST_F(QualityRenderTest, EachEntrySetsTheViewResolutionAndLowDropsParticles) {
    // The steps are one walk that starts at High, so their order matters. Measured against the
    // 1920 by 1080 window, Medium is 0.8 (1920 x 0.8 = 1536), Low 0.6 (1152), High 1 and Ultra
    // 1.25 (2400).
    const struct {
        const char* tap;
        glm::ivec2 view;
        std::size_t draws; // the box, and the particles' one draw unless left out
        bool offScreen;
    } steps[] = {
        {"BtnPrevQuality", {1536, 864}, 2, true},   // Medium
        {"BtnPrevQuality", {1152, 648}, 1, true},   // Low
        {"BtnNextQuality", {1536, 864}, 2, true},   // Medium
        {"BtnNextQuality", {1920, 1080}, 2, false}, // High: straight to the window
        {"BtnNextQuality", {2400, 1350}, 2, true},  // Ultra: supersampled
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.tap) + " to " + std::to_string(engine.app().qualityLevel));
        Tap(step.tap);
        EXPECT_EQ(renderer->lastFrame().windowViewSize, step.view);
        EXPECT_EQ(backend->draws.size(), step.draws);
        // Stops the case here when nothing was drawn, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(backend->views.empty());
        EXPECT_EQ(glm::ivec2(backend->views.back().viewport.z, backend->views.back().viewport.w), step.view);
        // A view drawn off screen is presented to the window once. At High the sizes match and the
        // view goes straight there, so nothing is presented.
        EXPECT_EQ(backend->presented.size(), step.offScreen ? 1u : 0u);
    }
}

} // namespace
} // namespace Pellam::test
