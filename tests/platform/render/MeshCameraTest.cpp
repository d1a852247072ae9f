/*
 * Checks mesh geometry, camera projection, LookRotation and sprite sizes by plain arithmetic,
 * without a window. The shared conventions are that +z is forward, +y is up and a front face's
 * normal points back at the viewer. Screen points are in pixels with y growing upwards, and their
 * z is the distance ahead of the camera. The camera tests start from a camera at z = -10 looking
 * along +z on a 1280 x 720 screen.
 */
#include "engine/Engine.h"
#include "render/Camera.h"
#include "render/Mesh.h"
#include "render/SpriteRenderer.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace tf::test {
namespace {

bool Close(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST(MeshTest, CubeNormalsAgreeWithItsWinding) {
    Mesh cube = Mesh::Cube(2.0f);
    ASSERT_TRUE(cube.IsValid());
    EXPECT_EQ(cube.TriangleCount(), 12u);
    EXPECT_TRUE(Close(cube.BoundsMin(), {-1, -1, -1}));
    EXPECT_TRUE(Close(cube.BoundsMax(), {1, 1, 1}));
    // Recomputing from the triangles must give the faces' outward normals back.
    const std::vector<glm::vec3> built = cube.normals;
    cube.RecalculateNormals();
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_TRUE(Close(cube.normals[i], built[i])) << "vertex " << i;
        // The cube is centred on the origin, so a corner lies on the same side as its face's
        // outward normal: (1, 1, 1) against (1, 0, 0) gives 1. Without this, normals and winding
        // could both be inside out and still agree.
        EXPECT_GT(glm::dot(cube.positions[i], built[i]), 0.0f) << "normal " << i << " points inwards";
    }
}

TEST(MeshTest, QuadFacesADefaultCameraAndRespectsPivot) {
    // A pivot of (0, 0) puts the lower left corner at the origin, so the quad spans 0 to 2 and 0
    // to 1.
    Mesh quad = Mesh::Quad({2, 1}, {0, 0});
    EXPECT_TRUE(Close(quad.BoundsMin(), {0, 0, 0}));
    EXPECT_TRUE(Close(quad.BoundsMax(), {2, 1, 0}));
    quad.RecalculateNormals();
    EXPECT_TRUE(Close(quad.normals[0], {0, 0, -1}));
}

TEST(MeshTest, ValidityCatchesBrokenData) {
    const Mesh good = Mesh::Quad();
    struct Case {
        const char* what;
        void (*breakIt)(Mesh&);
    } cases[] = {
        {"index past the end", [](Mesh& m) { m.indices[2] = 4; }},
        {"partial triangle", [](Mesh& m) { m.indices.pop_back(); }},
        {"short normals", [](Mesh& m) { m.normals.pop_back(); }},
        {"long uvs", [](Mesh& m) { m.uvs.emplace_back(0, 0); }},
        {"short colours", [](Mesh& m) { m.colors.assign(3, glm::u8vec4(255)); }},
    };
    EXPECT_TRUE(good.IsValid());
    for (const Case& c : cases) {
        // A fresh copy per case keeps the faults apart. The quad has four vertices, so index 4 is
        // the first one out of range.
        Mesh broken = good;
        c.breakIt(broken);
        EXPECT_FALSE(broken.IsValid()) << c.what;
    }
}

class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    // Created through `engine`, so it must stay declared after it.
    Camera& camera = engine.CreateObject("Camera").AddComponent<Camera>();
    void SetUp() override { camera.transform().localPosition = {0, 0, -10}; }
};

TEST_F(CameraTest, WorldToScreenKeepsXRightAndYUpForBothProjections) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        camera.projection = projection;
        EXPECT_TRUE(Close(camera.WorldToScreenPoint({0, 0, 0}), {640, 360, 10})) << int(projection);
        const glm::vec3 right = camera.WorldToScreenPoint({1, 0, 0});
        const glm::vec3 up = camera.WorldToScreenPoint({0, 1, 0});
        EXPECT_GT(right.x, 640);
        EXPECT_NEAR(right.y, 360, 1e-3);
        EXPECT_GT(up.y, 360);
    }
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 5;
    // Half the height is 5 units, so y = 5 lands on the top edge, 720. Half the width is 5 * 16 /
    // 9 = 8.89 units and lands on 1280. The depth does not matter without perspective.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 5, 3}).y, 720, 1e-3) << "orthographic size is half the height";
    EXPECT_NEAR(camera.WorldToScreenPoint({5 * 16.0f / 9.0f, 0, 3}).x, 1280, 1e-2);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    camera.transform().SetEulerAngles({10, -20, 5});
    const glm::vec3 points[] = {{1, 2, 3}, {-4, 0.5f, 8}, {0, -3, -2}};
    for (Projection projection : {Projection::Perspective, Projection::Orthographic})
        for (const glm::vec3& p : points) {
            camera.projection = projection;
            const glm::vec3 screen = camera.WorldToScreenPoint(p);
            EXPECT_TRUE(Close(camera.ScreenToWorldPoint(screen), p, 1e-2f)) << int(projection) << " " << p.x;
        }
}

TEST_F(CameraTest, ViewportRectAndTargetDecideThePixels) {
    camera.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera.PixelRect(), glm::ivec4(640, 0, 640, 720));
    // The right half starts at pixel 640 and is 640 wide, so its middle is 640 + 320 = 960.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 0}).x, 960, 1e-3);
    camera.targetTexture = std::make_shared<RenderTarget>(100, 50);
    EXPECT_EQ(camera.PixelRect(), glm::ivec4(50, 0, 50, 50));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
}

TEST_F(CameraTest, ScaledCameraObjectDoesNotSquashTheView) {
    const glm::vec3 before = camera.WorldToScreenPoint({1, 1, 0});
    camera.transform().localScale = {3, 0.5f, 2};
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({1, 1, 0}), before));
}

TEST(LookRotationTest, ForwardLandsOnTheGivenDirection) {
    // Straight up is the hard case: the picture's up is at right angles to the view, so its y can
    // only be 0, and the small tolerance below lets rounding through.
    const glm::vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 0.01f}, {-0.6f, -0.35f, 1}, {0, 1, 0}};
    for (const glm::vec3& d : directions) {
        const glm::quat q = LookRotation(d);
        EXPECT_TRUE(Close(q * glm::vec3(0, 0, 1), glm::normalize(d))) << d.x << "," << d.y << "," << d.z;
        EXPECT_GE((q * glm::vec3(0, 1, 0)).y, -1e-4f) << "the picture is not upside down";
    }
}

TEST(SpriteTest, SizeComesFromTheRectAndPixelsPerUnit) {
    Engine engine;
    auto& sprite = engine.CreateObject("S").AddComponent<SpriteRenderer>();
    EXPECT_EQ(sprite.Size(), glm::vec2(1, 1)) << "a plain sprite is one unit";
    auto image = std::make_shared<ImageData>();
    image->width = 200;
    image->height = 100;
    sprite.sprite.texture = image;
    EXPECT_EQ(sprite.Size(), glm::vec2(2, 1));
    // The rect now replaces the image size: 50 / 50 = 1 unit wide and 100 / 50 = 2 high.
    sprite.sprite.rect = {0, 0, 50, 100};
    sprite.sprite.pixelsPerUnit = 50;
    EXPECT_EQ(sprite.Size(), glm::vec2(1, 2));
}

} // namespace
} // namespace tf::test
