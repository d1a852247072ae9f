/*
 * Draws small scenes through the real GL backend and checks pixels, frame counters and the sizes
 * of the GL cache. The tests build their objects in the fixture's engine, which is new for each
 * test; Capture then runs one frame and reads its screenshot back from a file. Where a point in
 * the world matters, the camera's WorldToScreenPoint gives the pixel to look at, and pixel rows
 * count from the bottom. SetOverlay takes the address of a draw list, so that list has to live on
 * through the frames that show it.
 */
#include "ExampleScene.h"
#include "GlFixture.h"
#include "engine/Log.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/SpriteRenderer.h"
#include "render/Thumbnail.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

class GlRenderTest : public GlFixture {};

TEST_F(GlRenderTest, ExampleSceneShowsItsPartsWhereTheCameraPutsThem) {
    auto scene = BuildExampleScene(engine);
    renderer->SetOverlay(&scene->overlay);
    const ImageData shot = Capture();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    const Camera& camera = *scene->camera;

    EXPECT_TRUE(Near(Pixel(shot, 600, 700), Bytes(ExampleScene::kBackground))) << "background";
    // The cube's side is 1.8, so z = -0.9 is the middle of the face towards the camera.
    const glm::ivec4 cube =
        Pixel(shot, camera.WorldToScreenPoint(scene->cube->transform().TransformPoint({0, 0, -0.9f})));
    EXPECT_GT(cube.r, 100) << "the cube's front face is plainly red";
    EXPECT_LT(cube.g, cube.r / 4);
    EXPECT_LT(cube.b, cube.r / 4);
    // The sprite's texture keeps its rows bottom up.
    const glm::vec3 sprite = scene->sprite->transform().position();
    EXPECT_TRUE(
        Near(Pixel(shot, camera.WorldToScreenPoint(sprite + glm::vec3(0, -0.5f, 0))), ExampleScene::kGreen));
    EXPECT_TRUE(
        Near(Pixel(shot, camera.WorldToScreenPoint(sprite + glm::vec3(0, 0.5f, 0))), ExampleScene::kMagenta));
    // Overlay: the bar inside its clip, background past the clip; the textured square bottom up too.
    EXPECT_TRUE(Near(Pixel(shot, 90, 90), ExampleScene::kYellow));
    // x = 190 is inside the bar, which reaches 240, but past the clip's edge at 140.
    EXPECT_TRUE(Near(Pixel(shot, 190, 90), Bytes(ExampleScene::kBackground)))
        << "the scissor clip was ignored";
    const glm::vec4 square = ExampleScene::kOverlayImage;
    EXPECT_TRUE(Near(Pixel(shot, square.x + 80, square.y + 20), ExampleScene::kGreen));
    EXPECT_TRUE(Near(Pixel(shot, square.x + 80, square.y + 100), ExampleScene::kMagenta));
}

TEST_F(GlRenderTest, LitCubeFacesAreShadedByTheirTurnedNormals) {
    auto scene = BuildExampleScene(engine);
    const ImageData shot = Capture();
    const Transform& cube = scene->cube->transform();
    const LightSettings light = renderer->defaultLight;
    for (const glm::vec3 normal : {glm::vec3(0, 1, 0), glm::vec3(0, 0, -1), glm::vec3(1, 0, 0)}) {
        // The expected shade uses the normal turned into world space; shading with the mesh's own
        // normals would miss it on a cube turned by -25 and 35 degrees.
        const glm::vec3 world = glm::normalize(cube.TransformDirection(normal));
        // light.direction points the way the light travels, so it is negated to face the light. A
        // face turned away gets the ambient part alone, and the final colour is capped at 1 below.
        const float shade = light.ambient.r + std::max(0.0f, glm::dot(world, -light.direction));
        const int expected =
            static_cast<int>(std::round(std::min(1.0f, ExampleScene::kCube.r * shade) * 255));
        const glm::vec2 at = scene->camera->WorldToScreenPoint(cube.TransformPoint(normal * 0.9f));
        EXPECT_NEAR(Pixel(shot, at).r, expected, 8)
            << "face " << normal.x << "," << normal.y << "," << normal.z;
    }
}

TEST_F(GlRenderTest, NearerOpaqueSurfaceHidesFartherOneAndSortingOrderStacksSprites) {
    SceneObject& eye = engine.CreateObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    // Without perspective the near and the far object of a pair cover the same pixels, so one
    // pixel decides which was drawn on top.
    camera.projection = Projection::Orthographic;
    camera.transform().localPosition = {0, 0, -10};
    auto quad = std::make_shared<Mesh>(Mesh::Quad({4, 4}));
    auto opaque = [&](float z, glm::vec4 color, float x) {
        SceneObject& o = engine.CreateObject("Quad");
        o.transform().localPosition = {x, 2, z};
        Material m;
        m.color = color;
        m.lit = false;
        o.AddComponent<MeshRenderer>(quad, m);
    };
    opaque(-1, {0, 1, 0, 1}, -3); // near green, submitted first
    opaque(+1, {1, 0, 0, 1}, -3); // far red behind it
    auto sprite = [&](int order, glm::vec4 color) {
        SceneObject& o = engine.CreateObject("Sprite");
        o.transform().localPosition = {3, -2, order == 0 ? -2.0f : 2.0f}; // the top one is farther away
        auto& s = o.AddComponent<SpriteRenderer>();
        s.color = color;
        s.sprite.pixelsPerUnit = 25; // 4 units square
        s.sortingOrder = order;
    };
    // The sprite with order 1 is created first and lies farther away, so neither creation order
    // nor depth would put blue on top; sortingOrder has to.
    sprite(1, {0, 0, 1, 1});
    sprite(0, {1, 1, 0, 1});
    const ImageData shot = Capture();
    EXPECT_TRUE(Near(Pixel(shot, camera.WorldToScreenPoint({-3, 2, 0})), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(shot, camera.WorldToScreenPoint({3, -2, 0})), {0, 0, 255, 255}));
}

TEST_F(GlRenderTest, RenderTargetCameraAndThumbnailKeepTheirPixels) {
    SceneObject& subject = engine.CreateObject("Helmet");
    subject.transform().localPosition = {50, 0, 0};
    Material blue;
    blue.color = {0.1f, 0.3f, 0.9f, 1};
    blue.lit = false;
    // One-sided: drawn only when front faces are right even before the first frame.
    subject.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Quad()), blue);
    SceneObject& other = engine.CreateObject("InTheWay");
    other.transform().localPosition = {50.9f, 0.5f, -1.5f}; // between the subject and the thumbnail camera
    other.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Cube(1)), Material{});

    auto thumbnail = RenderThumbnail(*renderer, subject, {{96, 64}});
    ASSERT_TRUE(thumbnail.has_value());
    ASSERT_EQ(thumbnail->width, 96);
    EXPECT_TRUE(Near(Pixel(*thumbnail, 48, 32), Bytes(blue.color))) << "only the subject is drawn";
    EXPECT_EQ(Pixel(*thumbnail, 1, 1).a, 0) << "the background stays transparent";
    EXPECT_EQ(gl->cache().TargetCount(), 0u)
        << "a thumbnail's target goes with its render, not at the frame's end";

    // A camera with a target draws there each frame, not into the window.
    SceneObject& eye = engine.CreateObject("TargetCamera");
    eye.transform().localPosition = {50, 0, -5};
    Camera& camera = eye.AddComponent<Camera>();
    camera.targetTexture = std::make_shared<RenderTarget>(32, 32);
    camera.backgroundColor = {1, 0, 1, 1};
    const ImageData window = Capture();
    EXPECT_TRUE(Near(Pixel(window, 640, 360), {0, 0, 0, 255})) << "the window has no camera of its own";
    const ImageData& target = *camera.targetTexture->image();
    ASSERT_EQ(target.rgba.size(), 32u * 32u * 4u);
    // The box covers x from 50.4 up, so the middle of the target looks past it at the subject, and
    // the lower left corner shows the camera's magenta.
    EXPECT_TRUE(Near(Pixel(target, 16, 16), Bytes(blue.color)));
    EXPECT_TRUE(Near(Pixel(target, 0, 0), {255, 0, 255, 255}));
}

TEST_F(GlRenderTest, TexturesFollowTheirVersionAndLeaveTheCacheWithTheirImage) {
    auto scene = BuildExampleScene(engine);
    const glm::vec2 at =
        scene->camera->WorldToScreenPoint(scene->sprite->transform().position() + glm::vec3(0, -0.5f, 0));
    EXPECT_TRUE(Near(Pixel(Capture(), at), ExampleScene::kGreen));
    // Counted after the first frame, so the check at the end is about the change, and other
    // textures in the cache do not matter.
    const std::size_t textures = gl->cache().TextureCount();

    *scene->spriteImage = *TwoToneImage(64, 64, {255, 255, 255, 255}, ExampleScene::kMagenta);
    scene->spriteImage->version = 7;
    EXPECT_TRUE(Near(Pixel(Capture(), at), {255, 255, 255, 255})) << "a new version is uploaded again";

    // The sprite, the overlay and the scene each hold the image; all three have to let go before
    // it is freed and the next frame can drop its texture.
    scene->sprite->GetComponent<SpriteRenderer>()->sprite.texture = nullptr;
    scene->overlay.Clear();
    scene->spriteImage.reset();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(gl->cache().TextureCount(), textures - 1);
}

/// A quad of the overlay over `box` (x, y, width, height in pixels) showing `image` in `color`.
void AddOverlayQuad(DrawList2D& list, glm::vec4 box, std::shared_ptr<const ImageData> image,
                    glm::u8vec4 color) {
    // Differs from the overload in ExampleScene.h by the order of image and colour, so the type of
    // the third argument chooses between them. The sizes read here and before the indices place
    // the quad after what the list already holds.
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    list.vertices.push_back({{box.x, box.y}, {0, 0}, color});
    list.vertices.push_back({{box.x, box.y + box.w}, {0, 1}, color});
    list.vertices.push_back({{box.x + box.z, box.y + box.w}, {1, 1}, color});
    list.vertices.push_back({{box.x + box.z, box.y}, {1, 0}, color});
    const auto first = static_cast<std::uint32_t>(list.indices.size());
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back({std::move(image), glm::vec4(0), first, 6});
}

TEST_F(GlRenderTest, UiImagesGetMipmapsOnlyOnceAMeshSamplesThemAndTheFrameCountsItsWork) {
    auto image = TwoToneImage(64, 64, {255, 255, 255, 255}, {255, 255, 255, 255});
    DrawList2D overlay;
    AddOverlayQuad(overlay, {10, 10, 64, 64}, image, {255, 255, 255, 255});
    renderer->SetOverlay(&overlay);
    Capture();
    constexpr std::size_t kLevel0 = 64 * 64 * 4;
    EXPECT_EQ(gl->cache().TextureBytes(), kLevel0) << "drawn 1:1, it needs no smaller levels";
    EXPECT_EQ(renderer->lastFrame().backend.draws, 1);

    SceneObject& eye = engine.CreateObject("Camera");
    eye.transform().localPosition = {0, 0, -5};
    eye.AddComponent<Camera>();
    // Both boxes share the image but have a mesh each, so the texture is bound once and the mesh
    // bytes count twice.
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& box = engine.CreateObject("Box");
        box.transform().localPosition = {x, 0, 0};
        Material material;
        material.texture = image;
        box.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Cube()), material);
    }
    Capture();
    // The levels from 32 x 32 down to 1 x 1 add about a third of the first: 16384 / 3 gives 5461
    // in whole numbers, against 1365 pixels or 5460 bytes when summed, so the cache must count by
    // the same formula.
    EXPECT_EQ(gl->cache().TextureBytes(), kLevel0 + kLevel0 / 3)
        << "a mesh far away reads the smaller levels";
    // A cube needs 4 vertices for each of 6 faces; at 36 bytes a vertex and 4 an index, one box
    // takes 864 + 144 = 1008 bytes.
    EXPECT_EQ(gl->cache().MeshBytes(), 2u * (24 * 36 + 36 * 4)) << "24 packed vertices and 36 indices each";
    const BackendCounters& counters = renderer->lastFrame().backend;
    EXPECT_EQ(counters.draws, 3);
    // One program, texture, sampler and two vertex arrays for the boxes; the overlay's program,
    // vertex array, sampler, blend and cull; the boxes' blend, depth write and cull. The second box
    // binds only its vertex array.
    EXPECT_LE(counters.stateChanges, 13);
}

TEST_F(GlRenderTest, CoverageImagesDrawWhiteWithTheirCoverageAsAlpha) {
    auto coverage = std::make_shared<ImageData>();
    coverage->width = coverage->height = 4;
    coverage->format = PixelFormat::Alpha8;
    // Alpha8 uses one byte a pixel, so 4 x 4 pixels fill 16 bytes of rgba instead of 64.
    coverage->rgba.assign(16, 255);
    coverage->version = 1;
    auto half = std::make_shared<ImageData>(*coverage);
    half->rgba.assign(16, 128);
    DrawList2D overlay;
    AddOverlayQuad(overlay, {10, 10, 40, 40}, coverage, {255, 128, 0, 255});
    AddOverlayQuad(overlay, {100, 10, 40, 40}, half, {255, 255, 255, 255});
    renderer->SetOverlay(&overlay);
    const ImageData shot = Capture();
    EXPECT_TRUE(Near(Pixel(shot, 30, 30), {255, 128, 0, 255})) << "full coverage: the vertex colour";
    EXPECT_TRUE(Near(Pixel(shot, 120, 30), {128, 128, 128, 255})) << "half coverage blends half";
    EXPECT_EQ(gl->cache().TextureBytes(), 2u * 16) << "one byte a pixel on the GPU too";
}

/// A strip of unit quads along x from `fromX`, `count` of them, facing the camera.
std::shared_ptr<Mesh> Strip(float fromX, int count) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < count; ++i) {
        // Quads share no vertices: quad i has 4i to 4i + 3, so a strip of 10 has 40 vertices and
        // 20 triangles.
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        const float x = fromX + static_cast<float>(i);
        mesh->positions.insert(mesh->positions.end(),
                               {{x, -0.5f, 0}, {x, 0.5f, 0}, {x + 1, 0.5f, 0}, {x + 1, -0.5f, 0}});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->MarkChanged();
    return mesh;
}

TEST_F(GlRenderTest, TheGpuGetsOnlyThePartsOfALongMeshInViewAndNothingOfOneOutOfView) {
    SceneObject& eye = engine.CreateObject("Camera");
    eye.transform().localPosition = {0, 0, -5};
    eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    Material white;
    white.lit = false;
    white.cull = CullMode::None;
    constexpr int kQuads = 4000; // from x = -2000 to 2000: a few metres of it are in view
    engine.CreateObject("Track").AddComponent<MeshRenderer>(Strip(-2000, kQuads), white);
    const ImageData shot = Capture();
    // 2 and 1277 are close to the borders of the 1280 pixel window, where a part dropped too early
    // would leave black.
    for (int x : {2, 640, 1277})
        EXPECT_TRUE(Near(Pixel(shot, x, 360), {255, 255, 255, 255}))
            << "at x " << x << ": drawn edge to edge";
    // trianglesSent counts what went to the GPU, triangles what the scene's meshes hold: at most
    // 999 here against 8000.
    const std::size_t sent = renderer->lastFrame().backend.trianglesSent;
    EXPECT_EQ(renderer->lastFrame().triangles, 2u * kQuads);
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, 1000u) << "a few chunks, not the whole strip";

    // Reaches from x = 5000 to 5010, so its 20 triangles raise the total to 8020 and leave the
    // number sent as it was.
    engine.CreateObject("FarAway").AddComponent<MeshRenderer>(Strip(5000, 10), white);
    renderer->Invalidate();
    Capture();
    EXPECT_EQ(renderer->lastFrame().backend.trianglesSent, sent) << "nothing of it in view";
    EXPECT_EQ(renderer->lastFrame().triangles, 2u * kQuads + 20u);
}

TEST_F(GlRenderTest, AFlatFaceLitPerVertexNextToASmoothEdgeLitPerPixelShadesAsOneMesh) {
    SceneObject& eye = engine.CreateObject("Camera");
    eye.transform().localPosition = {0, 0, -5};
    eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    // A flat face left of x = 0 (many quads, one normal), a smoothly shaded band right of it.
    auto mesh = Strip(-3, 40);
    // Squeezes the strip's 40 units into 3: x = -3 stays, x = 37 becomes 0, and each quad is 0.075
    // wide.
    for (glm::vec3& p : mesh->positions)
        p.x = -3.0f + (p.x + 3.0f) * 3.0f / 40.0f;
    mesh->normals.assign(mesh->positions.size(), {0, 0, -1});
    // Read before the band's vertices go in, so its indices start at 160.
    const auto band = static_cast<std::uint32_t>(mesh->positions.size());
    mesh->positions.insert(mesh->positions.end(),
                           {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {3, 0.5f, 0}, {3, -0.5f, 0}});
    const glm::vec3 tilted = glm::normalize(glm::vec3(0.6f, 0, -1));
    mesh->normals.insert(mesh->normals.end(), {tilted, tilted, {0, 0, -1}, {0, 0, -1}});
    mesh->indices.insert(mesh->indices.end(), {band, band + 1, band + 2, band, band + 2, band + 3});
    mesh->MarkChanged();
    Material grey;
    grey.color = {0.5f, 0.5f, 0.5f, 1};
    engine.CreateObject("Ground").AddComponent<MeshRenderer>(mesh, grey);
    const ImageData shot = Capture();
    const LightSettings light = renderer->defaultLight;
    // The shade of a normal facing the camera. It holds for the whole flat face, but for the band
    // only near its right edge at x = 3, which is why 2.9 is checked.
    const float shade = light.ambient.r + std::max(0.0f, glm::dot(glm::vec3(0, 0, -1), -light.direction));
    const int expected = static_cast<int>(std::round(std::min(1.0f, 0.5f * shade) * 255));
    const Camera& camera = *eye.GetComponent<Camera>();
    EXPECT_NEAR(Pixel(shot, camera.WorldToScreenPoint({-1.5f, 0, 0})).r, expected, 2) << "the flat face";
    EXPECT_NEAR(Pixel(shot, camera.WorldToScreenPoint({2.9f, 0, 0})).r, expected, 2)
        << "the band where its normal faces the camera";
    EXPECT_GT(Pixel(shot, camera.WorldToScreenPoint({0.6f, 0, 0})).r, 0) << "the band is drawn too";
    EXPECT_EQ(renderer->lastFrame().backend.draws, 2) << "one draw per shading";
}

TEST_F(GlRenderTest, ImagesReleasedAfterUploadKeepDrawingFromTheGpuCopy) {
    auto kept = TwoToneImage(8, 8, {0, 0, 255, 255}, {0, 0, 255, 255});
    auto released = TwoToneImage(8, 8, {255, 0, 0, 255}, {255, 0, 0, 255});
    released->releaseAfterUpload = true;
    DrawList2D overlay;
    AddOverlayQuad(overlay, {10, 10, 40, 40}, kept, {255, 255, 255, 255});
    AddOverlayQuad(overlay, {100, 10, 40, 40}, released, {255, 255, 255, 255});
    renderer->SetOverlay(&overlay);
    // The first frame uploads both images and gives up the pixels of one; the second has only the
    // texture to draw that one from.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        LogCapture log;
        renderer->Invalidate();
        const ImageData shot = Capture();
        EXPECT_TRUE(Near(Pixel(shot, 30, 30), {0, 0, 255, 255}));
        EXPECT_TRUE(Near(Pixel(shot, 120, 30), {255, 0, 0, 255})) << "still drawn once its pixels are gone";
        EXPECT_FALSE(log.Contains("drawn white"));
    }
    EXPECT_EQ(kept->rgba.size(), 8u * 8u * 4u);
    EXPECT_TRUE(released->rgba.empty());
    EXPECT_EQ(released->width, 8) << "its size still describes the texture";
    EXPECT_EQ(gl->cache().TextureBytes(), 2u * 8u * 8u * 4u);
}

TEST_F(GlRenderTest, ParticlesAppearAfterABurst) {
    SceneObject& eye = engine.CreateObject("Camera");
    eye.transform().localPosition = {0, 2, -8};
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 0, 1};
    SceneObject& emitter = engine.CreateObject("Confetti");
    ParticleSystemDef burst;
    burst.looping = false;
    burst.rateOverTime = 0;
    burst.bursts = {{0.0f, 90}, {0.25f, 60}};
    burst.lifetime = {2.0f, 3.0f};
    burst.startSpeed = {6.0f, 10.0f};
    burst.startSize = {0.12f, 0.22f};
    burst.startColors = {{1.0f, 0.76f, 0.03f, 1}, {0.13f, 0.59f, 0.95f, 1}};
    burst.acceleration = {0, -9.0f, 0};
    burst.coneAngle = 35;
    emitter.AddComponent<ParticleSystem>(burst);
    // The three frames up to the screenshot add up to about 0.23 s, so only the burst of 90 at
    // time 0 is due, not the one at 0.25, and with a lifetime of at least 2 s its particles are
    // still there.
    engine.Frame(1.0f / 60.0f);
    engine.Frame(0.2f);
    const ImageData shot = Capture();
    std::size_t coloured = 0;
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4)
        coloured += (shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2]) > 120;
    EXPECT_GT(coloured, 500u);
}

TEST_F(GlRenderTest, ScheduledScreenshotIsWrittenAtItsGameTimeThenQuits) {
    // The returned ExampleScene is dropped at once; the objects stay, as they belong to the
    // engine, and its overlay is not handed to the renderer.
    BuildExampleScene(engine);
    const std::string path = ::testing::TempDir() + "render-scheduled.png";
    // A file left by an earlier run would let the last check pass with nothing written.
    std::remove(path.c_str());
    double writtenAt = -1;
    renderer->screenshotTaken.Add([&](const std::string&, bool ok) {
        EXPECT_TRUE(ok);
        writtenAt = engine.time().time;
    });
    renderer->ScheduleScreenshot(path, 0.5);
    // The quit is due after about 30 frames; the limit of 100 ends the loop if it does not come.
    for (int frame = 0; frame < 100 && !engine.QuitRequested(); ++frame)
        engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_GE(writtenAt, 0.5);
    // The first frame at or past 0.5 s takes the picture, so it is less than one frame late; 1e-6
    // allows for rounding.
    EXPECT_LT(writtenAt, 0.5 + 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(LoadImageFile(path).has_value());
}

// The two defines make four mesh programs, and code behind a define is compiled only in those that
// set it, so each mix is built.
TEST_F(GlRenderTest, ShadersAlsoBuildAsGlslEs300) {
    // Mesa's desktop contexts accept ES 3.00 sources, which is how a phone will compile them.
    for (const char* defines : {"", "#define LIT\n", "#define TEXTURED\n", "#define TEXTURED\n#define LIT\n"})
        EXPECT_TRUE(gl::BuildProgram(gl::ShaderDialect::GlslEs300, gl::kMeshVertex, gl::kMeshFragment, "mesh",
                                     defines))
            << defines;
    EXPECT_TRUE(
        gl::BuildProgram(gl::ShaderDialect::GlslEs300, gl::kOverlayVertex, gl::kOverlayFragment, "overlay"));
}

} // namespace
} // namespace tf::test
