/*
 * Checks world positions and rotations in a chain of three objects: root, mid and leaf. Local
 * values are plain fields that anyone may write, so there is no setter call to announce a change.
 * World values must still be right at the next read, after a write to any ancestor or a change of
 * parent.
 */
#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace tf {
namespace {

glm::quat TurnZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " [" << i << "]";
    }
}

class TransformCacheTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject& root = engine.CreateObject("root");
    SceneObject& mid = engine.CreateObject("mid", &root);
    SceneObject& leaf = engine.CreateObject("leaf", &mid);
    // A reference to the leaf's transform. Members are initialised in the order they are declared,
    // so this one must stay below leaf.
    Transform& t = leaf.transform();

    TransformCacheTest() {
        mid.transform().localPosition = {1, 0, 0};
        t.localPosition = {0, 2, 0};
    }
};

TEST_F(TransformCacheTest, WorldValuesFollowDirectWritesAnywhereUpTheChain) {
    ExpectNear(t.position(), {1, 2, 0}, "start");
    // The stamp stays equal while nothing in the chain moves and differs after an ancestor was
    // written, so comparing two stamps tells whether world values changed.
    const std::uint64_t quiet = t.WorldStamp();
    EXPECT_EQ(t.WorldStamp(), quiet) << "nothing moved";

    root.transform().localPosition = {10, 0, 0};
    ExpectNear(t.position(), {11, 2, 0}, "root moved");
    EXPECT_NE(t.WorldStamp(), quiet);

    // The turn takes the leaf's offset (0, 2, 0) to (-2, 0, 0), so x becomes 10 + 1 - 2 = 9 and y
    // becomes 0.
    mid.transform().localRotation = TurnZ(90);
    ExpectNear(t.position(), {9, 0, 0}, "mid turned");
    ExpectNear(t.right(), {0, 1, 0}, "world rotation");
    EXPECT_NEAR(t.eulerAngles().z, 90.0f, 1e-3f);

    root.transform().localScale = {2, 2, 2};
    ExpectNear(t.position(), {8, 0, 0}, "root scaled"); // 10 + 2 * (1 - 2)
    ExpectNear(t.InverseTransformPoint(t.TransformPoint({3, 4, 5})), {3, 4, 5}, "round trip");
    const glm::mat4 identity = t.LocalToWorld() * t.WorldToLocal();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(identity[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
        }
}

TEST_F(TransformCacheTest, ReparentingChangesTheWorldFrameAndSettersKeepTheirMeaning) {
    ExpectNear(t.position(), {1, 2, 0}, "start");
    SceneObject& other = engine.CreateObject("other");
    other.transform().localPosition = {0, -5, 0};
    // With false the local position is kept and the world position jumps: 2 - 5 = -3.
    leaf.SetParent(&other, false);
    ExpectNear(t.position(), {0, -3, 0}, "under the other root");
    // Takes a world position and stores it relative to the parent: 4 - (-5) = 9 in y.
    t.SetPosition({4, 4, 0});
    ExpectNear(t.localPosition, {4, 9, 0}, "SetPosition through the new parent");
    other.transform().localRotation = TurnZ(180);
    // Also in world terms: under a parent turned by 180 degrees, a world angle of 90 needs a local
    // angle of -90.
    t.SetRotation(TurnZ(90));
    EXPECT_NEAR(t.eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(t.localRotation)).z, -90.0f, 1e-3f);
}

} // namespace
} // namespace tf
