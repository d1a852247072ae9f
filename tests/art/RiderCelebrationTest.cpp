/*
 * Poses a real rider model for the finish celebration and checks where hands, head and joints end
 * up in the world. The riding pose is read from the bones first, since it is both the input of the
 * celebration pose and the reference for what must stay put. Points on a limb are carried from the
 * rig's rest space through the bone's pose, so the checks hold for a pitched bike too. Later tests
 * cover blending by weight and the fist's clearance over every rider and helmet pair.
 */
#include "art/RiderCelebration.h"

#include "ArtTestSupport.h"
#include "art/BikeModel.h"
#include "engine/Engine.h"
#include "render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

using test::ContentArt;
using tf::RiderBone;

std::size_t At(RiderBone bone) {
    return static_cast<std::size_t>(bone);
}

// Copies the bones' current poses by value, so the snapshot stays as it was when the bones are
// posed afterwards.
RiderBonePoses PosesOf(const RiderParts& rider) {
    RiderBonePoses poses;
    for (std::size_t i = 0; i < poses.size(); ++i)
        poses[i] = {rider.bones[i]->position(), rider.bones[i]->rotation()};
    return poses;
}

/// A point given in a bone's rest frame (the model's rig space less the bone's pivot), in the world.
glm::vec3 OnBone(const BonePose& pose, RiderBone bone, glm::vec3 rigPoint) {
    // The pivot is taken off first because a bone turns about its own joint: a rig point equal to
    // the pivot lands exactly on the bone's position.
    return pose.position + pose.rotation * (rigPoint - RiderBonePivots(tf::RiderDef{})[At(bone)]);
}

/// The highest world y of every mesh drawn under `node`.
float TopOf(const tf::Transform& node) {
    float top = -1e9f;
    for (const tf::MeshRenderer* r : node.gameObject().GetComponentsInChildren<tf::MeshRenderer>(true)) {
        // Every vertex is transformed before comparing, since the highest point of a turned mesh
        // is not known from its local bounds.
        const glm::mat4 world = r->transform().LocalToWorld();
        for (const glm::vec3& p : r->mesh->positions)
            top = std::max(top, (world * glm::vec4(p, 1)).y);
    }
    return top;
}

TEST(RiderCelebration, RaisesTheNearFistTurnsTheHeadRestsTheFarHandAndKeepsSeatAndPegs) {
    tf::Engine engine;
    tf::SceneObject& root = engine.CreateObject("Bike");
    // Riding pitched nose-up, as a bike often rolls over the line: the pose follows the bike's frame.
    root.transform().SetRotation(glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 0, 1)));
    const RiderParts rider = BuildBikeModel(root, ContentArt(), {}).rider;
    const RiderBonePoses riding = PosesOf(rider);
    const RiderBonePoses pose = CelebrationPose(riding, 0.0f);
    const tf::RiderDef def;

    for (RiderBone leg : {RiderBone::RightUpperLeg, RiderBone::RightLowerLeg, RiderBone::LeftUpperLeg,
                          RiderBone::LeftLowerLeg}) {
        // Exact equality is intended: the legs must be passed through untouched, not recomputed to
        // nearly the same values.
        EXPECT_EQ(pose[At(leg)].position, riding[At(leg)].position) << "on the pegs";
        EXPECT_EQ(pose[At(leg)].rotation, riding[At(leg)].rotation);
    }
    EXPECT_EQ(pose[At(RiderBone::Torso)].position, riding[At(RiderBone::Torso)].position) << "on the seat";
    // The far hand rests on its knee, where the ragdoll holds the leg.
    const glm::vec2 onKnee =
        glm::mix(def.hip, def.knee, 0.8f) + glm::vec2(0, 0.5f * (def.legWidth + def.armWidth));
    // The target is 80% of the way from hip to knee, raised by half of both limb widths, so the
    // surfaces meet rather than the centre lines. Depth is dropped from both points, and only the
    // side view is compared.
    const glm::vec2 knee = glm::vec2(
        OnBone(riding[At(RiderBone::LeftUpperLeg)], RiderBone::LeftUpperLeg, glm::vec3(onKnee, 0.11f)));
    const glm::vec2 hand = glm::vec2(
        OnBone(pose[At(RiderBone::LeftLowerArm)], RiderBone::LeftLowerArm, glm::vec3(def.hand, 0.26f)));
    EXPECT_NEAR(glm::distance(hand, knee), 0.0f, 1e-3f);
    const glm::vec2 elbow = glm::vec2(pose[At(RiderBone::LeftLowerArm)].position);
    const glm::vec2 shoulder = glm::vec2(pose[At(RiderBone::LeftUpperArm)].position);
    // In a straight arm the two segments add up to the distance from shoulder to hand. Demanding
    // at least 0.02 less proves a bend at the elbow.
    EXPECT_LT(glm::distance(shoulder, hand),
              glm::distance(shoulder, elbow) + glm::distance(elbow, hand) - 0.02f)
        << "reached with a bent arm, not stretched";

    const glm::vec3 spine = pose[At(RiderBone::Torso)].rotation * glm::vec3(def.shoulder - def.hip, 0);
    const glm::vec3 riddenSpine =
        riding[At(RiderBone::Torso)].rotation * glm::vec3(def.shoulder - def.hip, 0);
    // The ratio is the forward lean per unit of height, so a smaller value means a more upright
    // back. Both spines are in world space and share the bike's pitch.
    EXPECT_LT(spine.x / spine.y, riddenSpine.x / riddenSpine.y) << "chest up";
    const glm::vec3 face = pose[At(RiderBone::Head)].rotation * glm::vec3(1, 0, 0);
    // The head's forward axis starts along x. A z below -0.5 means it has turned more than 30
    // degrees out of the riding plane.
    EXPECT_LT(face.z, -0.5f) << "the face turns to the camera";
    const glm::vec3 fist =
        OnBone(pose[At(RiderBone::RightLowerArm)], RiderBone::RightLowerArm, glm::vec3(def.hand, -0.26f));
    const glm::vec3 head = OnBone(pose[At(RiderBone::Head)], RiderBone::Head, glm::vec3(def.head, 0));
    // The margin is two head radii above the head's centre, which is one radius clear of the bare
    // head.
    EXPECT_GT(fist.y, head.y + 2 * def.headRadius) << "the fist stands above the helmet";

    // Each bone still hangs on its parent's joint.
    const auto pivots = RiderBonePivots(def);
    const std::pair<RiderBone, RiderBone> joints[] = {{RiderBone::Head, RiderBone::Torso},
                                                      {RiderBone::RightUpperArm, RiderBone::Torso},
                                                      {RiderBone::RightLowerArm, RiderBone::RightUpperArm},
                                                      {RiderBone::LeftUpperArm, RiderBone::Torso},
                                                      {RiderBone::LeftLowerArm, RiderBone::LeftUpperArm}};
    // The child's pivot, carried by its parent's pose, must land on the child's own position;
    // otherwise a gap would open at the joint.
    for (const auto& [bone, parent] : joints)
        EXPECT_NEAR(
            glm::distance(pose[At(bone)].position, OnBone(pose[At(parent)], parent, pivots[At(bone)])), 0.0f,
            1e-4f)
            << kRiderBoneNames[At(bone)];
}

TEST(RiderCelebration, BlendsFromTheRidingPoseAndPumpsTheFist) {
    tf::Engine engine;
    tf::SceneObject& root = engine.CreateObject("Bike");
    const RiderParts rider = BuildBikeModel(root, ContentArt(), {}).rider;
    const RiderBonePoses riding = PosesOf(rider);
    // Must come before the half-weight call, which starts from the bones as they stand: weight 0
    // has to leave them in the riding pose.
    PoseRiderCelebration(rider.bones, 0.0f, 0.0f);
    EXPECT_EQ(PosesOf(rider)[At(RiderBone::Torso)].rotation, riding[At(RiderBone::Torso)].rotation)
        << "weight 0 leaves the bones";

    // Uses the same time as the half-weight call below, as the pose changes with time and the
    // midpoint would not match otherwise.
    const RiderBonePoses full = CelebrationPose(riding, 0.3f);
    PoseRiderCelebration(rider.bones, 0.5f, 0.3f);
    const RiderBonePoses half = PosesOf(rider);
    for (std::size_t i = 0; i < half.size(); ++i) {
        SCOPED_TRACE(kRiderBoneNames[i]);
        EXPECT_NEAR(glm::distance(half[i].position, glm::mix(riding[i].position, full[i].position, 0.5f)), 0,
                    1e-4f);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // ignored and 1 means equal.
        EXPECT_NEAR(
            std::abs(glm::dot(half[i].rotation, glm::slerp(riding[i].rotation, full[i].rotation, 0.5f))),
            1.0f, 1e-4f);
    }
    const auto forearm = At(RiderBone::RightLowerArm);
    // The dot product is the cosine of half the angle, so staying below 0.9995 asks for a turn of
    // more than about 3.6 degrees between the two times.
    EXPECT_LT(std::abs(glm::dot(CelebrationPose(riding, 0.0f)[forearm].rotation,
                                CelebrationPose(riding, 0.14f)[forearm].rotation)),
              0.9995f)
        << "the fist pumps";
}

TEST(RiderCelebration, TheFistClearsEveryHelmetOnEveryRider) {
    const ArtLibrary& art = ContentArt();
    // Without these two checks an empty library would skip the loops and pass without testing a
    // single pair.
    ASSERT_FALSE(art.riders.empty());
    ASSERT_FALSE(art.helmets.empty());
    for (const RiderArt& riderArt : art.riders)
        for (const HelmetArt& helmetArt : art.helmets) {
            SCOPED_TRACE(testing::Message() << "rider " << riderArt.ID << ", helmet " << helmetArt.ID);
            // A fresh engine for each pair keeps earlier riders out of the scene and starts each
            // one from an unposed model.
            tf::Engine engine;
            tf::SceneObject& root = engine.CreateObject("Bike");
            BikeLook look;
            look.rider = riderArt.ID;
            look.helmet = helmetArt.ID;
            const RiderParts rider = BuildBikeModel(root, art, look).rider;
            // Full weight at time 0 tests the raised fist at one fixed moment of the pump, not
            // over its whole swing.
            PoseRiderCelebration(rider.bones, 1.0f, 0.0f);
            // Compares the real meshes, so a tall helmet or a short arm counts, and asks for 0.05
            // of clear height between their highest points.
            EXPECT_GT(TopOf(*rider.bones[At(RiderBone::RightLowerArm)]),
                      TopOf(rider.helmet->transform()) + 0.05f);
        }
}

} // namespace
} // namespace Pellam
