// The orbit rig: axis wrapping and clamping, where it puts the camera and where it looks.
#include "kits/camera/OrbitCameraRig.h"

#include "engine/Engine.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <limits>

namespace tf {
namespace {

// Absolute tolerance for positions, unit directions and degrees alike.
constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

class OrbitCameraRigTest : public ::testing::Test {
protected:
    OrbitCameraRigTest() {
        target.transform().localPosition = {2, 1, 0};
        rig = &camera.AddComponent<OrbitCameraRig>();
        rig->target = &target.transform();
        rig->targetOffset = {0, 0.5f, 0};
        rig->radius = 4;
        // Level with the focus, so tests of the horizontal axis see no height from pitch. The
        // focus is the target plus its offset: (2, 1.5, 0).
        rig->yAxisValue = 0;
    }
    // Local +Z is the viewing direction here; the expected directions below depend on that.
    glm::vec3 Forward() const { return camera.transform().rotation() * glm::vec3(0, 0, 1); }

    // Declared before the two objects, because members are initialised in this order and both
    // references come from the engine.
    Engine engine;
    SceneObject& target = engine.CreateObject("Target");
    SceneObject& camera = engine.CreateObject("Camera");
    OrbitCameraRig* rig = nullptr;
};

TEST_F(OrbitCameraRigTest, HorizontalAxisWrapsIntoOneTurn) {
    struct Case {
        float in, out;
    };
    // The cases share one rig, and 45 has to stay last: the checks after the loop start from it.
    // The NaN must leave 45 standing, and 45 - 50 = -5 then wraps to 355.
    for (const Case c :
         {Case{370, 10}, Case{-10, 350}, Case{360, 0}, Case{-720, 0}, Case{359.5f, 359.5f}, Case{45, 45}}) {
        rig->SetXAxis(c.in);
        EXPECT_NEAR(rig->xAxisValue, c.out, kEps) << c.in;
    }
    rig->SetXAxis(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(rig->xAxisValue, 45, kEps) << "a broken value is ignored";
    rig->AddXAxis(-50);
    EXPECT_NEAR(rig->xAxisValue, 355, kEps);
}

TEST_F(OrbitCameraRigTest, SitsOnTheCircleAroundTheTargetAndLooksAtIt) {
    const glm::vec3 focus{2, 1.5f, 0};
    struct Case {
        float yaw;
        glm::vec3 from; ///< unit direction from the focus to the camera
    };
    for (const Case c :
         {Case{0, {0, 0, -1}}, Case{90, {1, 0, 0}}, Case{180, {0, 0, 1}}, Case{270, {-1, 0, 0}}}) {
        SCOPED_TRACE(c.yaw);
        rig->SetXAxis(c.yaw);
        rig->Apply();
        // For yaw 90 the camera belongs at (2 + 4, 1.5, 0), looking along -X.
        ExpectNear(camera.transform().position(), focus + c.from * 4.0f);
        ExpectNear(Forward(), -c.from);
        // Position and forward direction would not reveal a roll about the viewing axis; the up
        // vector does.
        ExpectNear(camera.transform().rotation() * glm::vec3(0, 1, 0), {0, 1, 0});
    }
}

TEST_F(OrbitCameraRigTest, VerticalAxisIsClampedAndTheTargetIsFollowedEachFrame) {
    rig->yAxisMax = 30;
    // Written straight to the field, past any setter, so the limit has to be applied when the
    // frame places the camera. Clamped to 30 degrees, the camera sits 4 × 0.5 = 2 above the focus.
    rig->yAxisValue = 75;
    rig->SetXAxis(0);
    engine.Frame(1.0f / 60);
    const float pitch = glm::radians(30.0f);
    ExpectNear(camera.transform().position(),
               glm::vec3(2, 1.5f, 0) + 4.0f * glm::vec3(0, std::sin(pitch), -std::cos(pitch)));
    target.transform().localPosition = {-3, 0, 1};
    // No Apply call here: the frame alone must pick up the moved target.
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(glm::distance(camera.transform().position(), rig->LookAtPoint()), 4.0f, kEps);
    ExpectNear(rig->LookAtPoint(), {-3, 0.5f, 1});
    ExpectNear(Forward(), glm::normalize(rig->LookAtPoint() - camera.transform().position()));

    rig->yAxisMin = -90;
    rig->yAxisMax = 90;
    // Looking straight down is parallel to the world's up axis, where a rotation built from a
    // cross product with that axis breaks down. The limits are widened first, or 90 would be
    // clamped to 30.
    rig->yAxisValue = 90; // straight above: still a valid rotation
    rig->Apply();
    ExpectNear(Forward(), {0, -1, 0});
}

} // namespace
} // namespace tf
