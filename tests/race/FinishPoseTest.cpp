#include "race/FinishPose.h"

#include "RaceHarness.h"
#include "art/RiderArt.h"
#include "garage/ItemTemplates.h"
#include "kits/bike/Bike.h"
#include "kits/bike/RiderBones.h"
#include "physics/Rigidbody2D.h"
#include "render/NullBackend.h"
#include "render/Renderer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace Pellam::test {
namespace {

constexpr const char* kRider = "Riders/Celebrating";

/// A rider template as the item templates make them.
void RiderItem(tf::SceneObject& root) {
    BuildRiderItem(root, RiderArt{});
}

/// A race whose bike is drawn (a null backend), with the equipped rider mounted on it.
struct DrawnRace {
    RaceHarness h{FlatLevel(30)};
    tf::Renderer renderer{h.engine, std::make_unique<tf::NullBackend>()};

    DrawnRace() {
        h.engine.resources().RegisterTemplate(kRider, RiderItem);
        CustomModel rider;
        rider.ID = h.data->player().currentChar;
        rider.Type = CUSTOM_TYPE::CHARACTER;
        rider.Source = kRider;
        h.data->chars = CustomData{CUSTOM_TYPE::CHARACTER, {rider}};
    }
    bool RaceToTheLine() {
        if (!h.Start()) return false;
        h.input.speedUp = true;
        return h.StepUntil([&] { return h.race->isComplete; }, 30);
    }
    FinishPose* Pose() const { return h.Rig()->gameObject().GetComponent<FinishPose>(); }
    tf::Transform& Bone(tf::RiderBone bone) const { return *h.Rig()->bones()->Bone(bone); }
    /// The raised forearm's direction up the screen (1: straight up).
    float ForearmUp() const {
        const glm::vec2 along = tf::RiderDef{}.hand - tf::RiderDef{}.elbow;
        return glm::normalize(Bone(tf::RiderBone::RightLowerArm).rotation() * glm::vec3(along, 0)).y;
    }
};

TEST(FinishPose, BlendsInAfterTheLineAndOutWhenTheRaceIsNoLongerShown) {
    DrawnRace race;
    ASSERT_TRUE(race.RaceToTheLine());
    FinishPose* pose = race.Pose();
    ASSERT_NE(pose, nullptr);
    ASSERT_TRUE(race.h.Rig()->bones()->boneLoaded) << "the rider is mounted";
    EXPECT_LT(race.ForearmUp(), 0.0f) << "riding: the hand down on its grip";

    race.h.StepSeconds(0.1f);
    EXPECT_GT(pose->Weight(), 0.0f);
    EXPECT_LT(pose->Weight(), 1.0f) << "blended in, not snapped";
    race.h.StepSeconds(FinishPose::kBlendSeconds);
    EXPECT_EQ(pose->Weight(), 1.0f);
    EXPECT_GT(race.ForearmUp(), 0.7f) << "the fist is up";
    EXPECT_GT(race.Bone(tf::RiderBone::RightLowerArm).position().y,
              race.Bone(tf::RiderBone::Head).position().y);

    race.h.screen->gameObject().SetActive(false); // as the complete screen hides the in-race screen
    race.h.StepSeconds(0.1f);
    EXPECT_GT(pose->Weight(), 0.0f) << "blends back, not snapped";
    race.h.StepSeconds(FinishPose::kBlendSeconds);
    EXPECT_EQ(pose->Weight(), 0.0f);
    EXPECT_LT(race.ForearmUp(), 0.0f) << "back on the grip, where the rig holds it";
}

/// Every body of the rig, as raw bits: position, angle and their speeds.
std::vector<float> PhysicsState(const tf::BikeRig& rig) {
    std::vector<const tf::Rigidbody2D*> bodies = {rig.bike()->chassis(), rig.bike()->frontWheel(),
                                                  rig.bike()->backWheel()};
    for (std::size_t i = 0; i < tf::kRiderBoneCount; ++i)
        bodies.push_back(rig.BoneBody(static_cast<tf::RiderBone>(i)));
    std::vector<float> state;
    for (const tf::Rigidbody2D* body : bodies) {
        const glm::vec2 p = body->position(), v = body->velocity();
        state.insert(state.end(), {p.x, p.y, body->angle(), v.x, v.y, body->angularVelocity()});
    }
    return state;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

/// The rig's physics frame by frame, from the start to two seconds past the line, with the
/// celebration on or off; `celebrated` counts the frames it was fully shown.
std::vector<std::vector<float>> RideAndRecord(bool celebrate, int& celebrated) {
    DrawnRace race; // one at a time: the race controller is a single Instance
    std::vector<std::vector<float>> frames;
    if (!race.h.Start()) return frames;
    race.Pose()->SetEnabled(celebrate);
    race.h.input.speedUp = true;
    int afterLine = 0;
    for (int i = 0; i < 60 * 40 && afterLine < 120; ++i) {
        race.h.Step(1);
        frames.push_back(PhysicsState(*race.h.Rig()));
        if (race.h.race->isComplete) ++afterLine;
        if (race.Pose()->Weight() == 1.0f) ++celebrated;
    }
    return frames;
}

TEST(FinishPose, LeavesThePhysicsBitForBitAsWithoutIt) {
    int celebrated = 0, never = 0;
    const auto posed = RideAndRecord(true, celebrated);
    const auto plain = RideAndRecord(false, never);
    EXPECT_GT(celebrated, 60) << "the celebration was shown";
    EXPECT_EQ(never, 0);
    ASSERT_EQ(posed.size(), plain.size());
    for (std::size_t i = 0; i < posed.size(); ++i)
        ASSERT_TRUE(SameBits(posed[i], plain[i])) << "frame " << i;
}

} // namespace
} // namespace Pellam::test
