/*
 * Builds bike models from the real art and checks the node tree that other code finds by path:
 * names, nesting, mounts and joint positions. It also covers twin-wheeled bikes, IDs with no look,
 * and the physics definition derived from a look. No frames are run, so positions are those set at
 * build time, with the root left where it was created.
 */
#include "art/BikeModel.h"

#include "ArtTestSupport.h"
#include "engine/Engine.h"
#include "kits/bike/BikeRigDef.h"
#include "render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

using test::ContentArt;

// Finds a node by its slash-separated path. Throwing on a missing node fails the test with the
// path in the message, where a null dereference would crash the whole program.
tf::SceneObject& Child(tf::SceneObject& root, std::string_view path) {
    tf::Transform* found = root.transform().Find(path);
    if (!found) throw std::runtime_error("no node " + std::string(path));
    return found->gameObject();
}

TEST(BikeModel, BuildsTheDocumentedNodesWithEachModelFirstOnItsMount) {
    tf::Engine engine;
    tf::SceneObject& root = engine.CreateObject("Bike");
    const BikeLook look{2, 3, 4, 5, {0.2f, 0.4f, 0.9f, 1}};
    const BikeModelParts parts = BuildBikeModel(root, ContentArt(), look);
    const BikeArt& art = ContentArt().Bike(2);

    // Compares addresses, so the returned parts must be the very nodes in the tree, not
    // lookalikes.
    EXPECT_EQ(&Child(root, "Chassis/Body"), &parts.bike.body->gameObject());
    EXPECT_EQ(parts.bike.body->material.color, look.paint);
    EXPECT_EQ(Child(root, "Fork").transform().localPosition, glm::vec3(art.FrontAxle(), 0));
    EXPECT_EQ(Child(root, "Swingarm").transform().localPosition, glm::vec3(art.swingarmPivot, 0));
    EXPECT_EQ(Child(root, "BackWheel").transform().localPosition, glm::vec3(art.BackAxle(), 0));
    tf::SceneObject& mount = Child(root, "FrontWheel/Mount");
    // The mount scales the wheel model from kWheelRadius to the bike's own radius: a wheel 1.1
    // times as large needs a scale of 1.1.
    EXPECT_FLOAT_EQ(mount.transform().localScale.x, art.frontRadius / kWheelRadius);
    EXPECT_EQ(mount.transform().GetChild(0).gameObject().name(), "WheelModel");
    EXPECT_NE(Child(root, "BackWheel/Mount/WheelModel").GetComponent<tf::MeshRenderer>(), nullptr);

    tf::SceneObject& rider = Child(root, "Rider/RiderModel");
    // The bones array, kRiderBoneNames and the RiderBone enum share one order; changing one alone
    // breaks this loop or the enum lookup after it.
    for (std::size_t i = 0; i < tf::kRiderBoneCount; ++i) {
        EXPECT_EQ(parts.rider.bones[i]->gameObject().name(), kRiderBoneNames[i]);
        EXPECT_NE(parts.rider.bones[i]->gameObject().GetComponent<tf::MeshRenderer>(), nullptr);
        EXPECT_TRUE(parts.rider.bones[i]->IsChildOf(rider.transform()));
    }
    // The lower arm must hang under the upper arm, and that under the torso, so that turning a
    // parent carries its children along.
    EXPECT_EQ(&Child(rider, "TorsoBone/LeftUpperArmBone/LeftLowerArmBone").transform(),
              parts.rider.bones[static_cast<std::size_t>(tf::RiderBone::LeftLowerArm)]);
    tf::SceneObject& helmet = Child(rider, "TorsoBone/HeadBone/Helmet");
    EXPECT_EQ(&helmet, parts.rider.helmet);
    EXPECT_NEAR(glm::distance(helmet.transform().position(), RiderHeadCentre(tf::RiderDef{})), 0.0f, 1e-5f);
    EXPECT_EQ(helmet.transform().GetChild(0).gameObject().name(), "HelmetModel");
}

// Each bone's origin must lie on the joint it turns about, or the limb would swing around the
// wrong point. The pivots come from the default RiderDef and compare directly with world positions
// because the root hasn't been moved.
TEST(BikeModel, BonesSitAtTheRigsJointsInWorldSpace) {
    tf::Engine engine;
    tf::SceneObject& root = engine.CreateObject("Bike");
    const BikeModelParts parts = BuildBikeModel(root, ContentArt(), {});
    const auto pivots = RiderBonePivots(tf::RiderDef{});
    for (std::size_t i = 0; i < tf::kRiderBoneCount; ++i)
        EXPECT_NEAR(glm::distance(parts.rider.bones[i]->position(), pivots[i]), 0.0f, 1e-5f)
            << kRiderBoneNames[i];
}

TEST(BikeModel, QuadsCarryTwoWheelsOnEachAxle) {
    // Picks the first bike marked with twinWheels instead of a fixed ID, so the content can be
    // renumbered. The ASSERT below guards the dereference if none is left.
    const auto quad = std::find_if(ContentArt().bikes.begin(), ContentArt().bikes.end(),
                                   [](const BikeArt& art) { return art.twinWheels; });
    ASSERT_NE(quad, ContentArt().bikes.end());
    tf::Engine engine;
    tf::SceneObject& root = engine.CreateObject("Bike");
    const BikeModelParts parts = BuildBikeModel(root, ContentArt(), {quad->ID, 1, 1, 1, {1, 0, 0, 1}});
    ASSERT_EQ(parts.bike.frontMounts.size(), 2u);
    ASSERT_EQ(parts.bike.backMounts.size(), 2u);
    // The near wheel sits at negative z and the far one at positive z, each trackHalf from the
    // middle: a trackHalf of 0.3 puts them 0.6 apart.
    EXPECT_EQ(Child(root, "FrontWheel/MountNear").transform().localPosition.z, -quad->trackHalf);
    EXPECT_EQ(Child(root, "BackWheel/MountFar").transform().localPosition.z, quad->trackHalf);
    EXPECT_EQ(Child(root, "BackWheel/MountFar").transform().childCount(), 1u);
}

// A look with no matching art must still yield a complete model, with a log line naming the
// missing ID.
TEST(BikeModel, UnknownIdsGetThePlainLook) {
    tf::Engine engine;
    tf::SceneObject& root = engine.CreateObject("Bike");
    const ArtLibrary& art = ContentArt(); // loaded before the capture starts: it captures too
    tf::LogCapture log;
    BuildBikeModel(root, art, {99, 99, 99, 99, {1, 1, 1, 1}});
    EXPECT_TRUE(log.Contains("[Art] no bike look for ID 99"));
    EXPECT_TRUE(log.Contains("[Art] no rider look for ID 99"));
    EXPECT_NE(root.transform().Find("Rider/RiderModel/TorsoBone"), nullptr);
}

// Wheel positions, radii and fork axis must come from the art so that bodies and model coincide,
// while tuning such as motor torque stays at the rig's defaults.
TEST(BikeModel, RigDefFollowsTheLook) {
    for (const BikeArt& art : ContentArt().bikes) {
        const tf::BikeRigDef def = RigDefFor(art, {});
        EXPECT_EQ(def.bike.frontWheel.position, art.FrontAxle());
        EXPECT_EQ(def.bike.backWheel.radius, art.backRadius);
        // An axle as high as the wheel's radius puts the tyre's lowest point at y = 0.
        EXPECT_EQ(def.bike.frontWheel.position.y, def.bike.frontWheel.radius) << "resting on the ground";
        EXPECT_NEAR(glm::length(def.bike.frontWheel.axis), 1.0f, 1e-5f);
        // For a unit axis, a y above 0.7 keeps the fork within about 46 degrees of upright. The
        // negative x then makes it lean towards the back.
        EXPECT_GT(def.bike.frontWheel.axis.y, 0.7f);
        EXPECT_LT(def.bike.frontWheel.axis.x, 0.0f) << "the fork leans back";
        EXPECT_EQ(def.bike.motorTorque, tf::BikeRigDef{}.bike.motorTorque) << "physics tuning is kept";
    }
}

} // namespace
} // namespace Pellam
