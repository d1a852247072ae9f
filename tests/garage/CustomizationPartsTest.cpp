// The parts on the bike: equipped items mounted when a bike is made, live swaps in the garage,
// the rider's rest pose, and race bikes that ignore the garage.
#include "GarageHarness.h"
#include "garage/CarRider.h"
#include "garage/CarRiderRef.h"
#include "garage/ItemMount.h"
#include "kits/bike/BikeRig.h"
#include "kits/bike/RiderBones.h"

#include <glm/gtx/norm.hpp>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// Reads what hangs on a bike by the names of the objects under its mount nodes, so the tests
// compare plain strings. The fixture equips items, builds the garage and keeps the bike it shows;
// the tests then swap items through the controller, or call CarRider directly, step a frame and
// look again. The last test makes a bike before any garage exists and shows that later swaps do
// not reach it.
std::string Mounted(const tf::SceneObject& bike, std::string_view mountPath) {
    const tf::Transform* mount = bike.transform().Find(mountPath);
    // A wrong path and an empty mount give different strings, so a failed comparison tells them
    // apart.
    if (!mount) return "<no mount>";
    const tf::SceneObject* item = MountedItem(*mount);
    return item ? item->name() : "";
}

constexpr std::string_view kRider = "Model/Rider";
constexpr std::string_view kFront = "Model/FrontWheel/Mount";
constexpr std::string_view kBack = "Model/BackWheel/Mount";

/// The helmet on the mounted rider's helmet node.
std::string HelmetOf(const tf::SceneObject& bike) {
    // The rider's own name is a step of the path, so this works for whichever rider is mounted,
    // for example Model/Rider/Mechanic(Clone)/TorsoBone/HeadBone/Helmet.
    return Mounted(bike, std::string(kRider) + "/" + Mounted(bike, kRider) + "/TorsoBone/HeadBone/Helmet");
}

class CustomizationPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The IDs must be set before the garage makes its bike. They differ per kind, so mixing up
        // two kinds would show in the names.
        h.data->player().currentChar = 2;
        h.data->player().currentHelmet = 3;
        h.data->player().currentWheel = 4;
        h.Build();
        h.Step(1);
        bike = h.garage->CarObject;
        ASSERT_NE(bike, nullptr);
    }
    GarageHarness h{false};
    tf::SceneObject* bike = nullptr;
};

TEST_F(CustomizationPartsTest, ANewBikeWearsTheEquippedItems) {
    EXPECT_EQ(Mounted(*bike, kRider), "Mechanic(Clone)");
    EXPECT_EQ(HelmetOf(*bike), "Stripes(Clone)");
    EXPECT_EQ(Mounted(*bike, kFront), "GoldRim(Clone)");
    EXPECT_EQ(Mounted(*bike, kBack), Mounted(*bike, kFront));
    const tf::RiderBones* bones = bike->GetComponent<tf::BikeRig>()->bones();
    ASSERT_NE(bones, nullptr);
    EXPECT_TRUE(bones->boneLoaded);
    // The rig must hold the bones of this very rider, so its pointers are compared with the
    // references the mounted rider carries.
    const auto* ref = bike->transform().Find(kRider)->GetChild(0).gameObject().GetComponent<CarRiderRef>();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(bones->TorsoBone, ref->TorsoBone);
    EXPECT_EQ(bones->LeftLowerLegBone, ref->LeftLowerLegBone);
}

TEST_F(CustomizationPartsTest, EachSwapChangesOnlyItsOwnKind) {
    const std::string rider = Mounted(*bike, kRider);
    const std::string wheel = Mounted(*bike, kFront);
    h.garage->ChangeState(CUSTOMIZE_SELECT::Helmet);
    // ChangeState has already loaded the equipped helmet, so this is the second helmet load in the
    // same frame.
    h.garage->LoadCustom(*h.data->GetHelmet(5));
    h.Step(1);
    EXPECT_EQ(HelmetOf(*bike), "Skull(Clone)");
    EXPECT_EQ(Mounted(*bike, kRider), rider);
    EXPECT_EQ(Mounted(*bike, kFront), wheel);

    h.garage->ChangeState(CUSTOMIZE_SELECT::Wheel);
    h.garage->LoadCustom(*h.data->GetWheel(2));
    h.Step(1);
    EXPECT_EQ(Mounted(*bike, kFront), "Knobby(Clone)");
    EXPECT_EQ(Mounted(*bike, kBack), "Knobby(Clone)");
    EXPECT_EQ(bike->transform().Find(kFront)->childCount(), 1u);
    // Moving to the wheel tab keeps the previewed helmet 5 and does not put back the equipped
    // helmet 3.
    EXPECT_EQ(HelmetOf(*bike), "Skull(Clone)");

    // Items of other kinds (a colour) are ignored by every part.
    h.garage->LoadCustom(*h.data->GetColor(2));
    h.Step(1);
    EXPECT_EQ(Mounted(*bike, kRider), rider);
    EXPECT_EQ(Mounted(*bike, kFront), "Knobby(Clone)");
}

TEST_F(CustomizationPartsTest, TwoSwapsInOneFrameLeaveOneItem) {
    h.garage->ChangeState(CUSTOMIZE_SELECT::Wheel);
    // The tab opens on the equipped wheel 4, so two steps end at wheel 6 with no frame in between
    // to clear away the replaced ones.
    h.garage->NextCar();
    h.garage->NextCar();
    h.Step(1);
    const tf::Transform& front = *bike->transform().Find(kFront);
    EXPECT_EQ(front.childCount(), 1u);
    EXPECT_EQ(MountedItem(front)->name(), "Blaze(Clone)");
}

TEST_F(CustomizationPartsTest, ASwappedRiderKeepsTheRestPoseOfTheFirstOne) {
    // This record stays the same through a swap while the bone pointers in it change, so they are
    // read again after each one.
    tf::RiderBones& bones = *bike->GetComponent<tf::BikeRig>()->bones();
    const glm::vec3 restTorso = bones.TorsoBone->position();
    // Move the mount: a rider that memorized again would take this as its rest pose.
    bike->transform().Find(kRider)->localPosition += glm::vec3(0.0f, 0.5f, 0.0f);
    h.garage->ChangeState(CUSTOMIZE_SELECT::Char);
    h.garage->LoadCustom(*h.data->GetChar(4));
    // Checked before the frame runs: the rig must already point at the new rider, because the old
    // one goes with this frame.
    EXPECT_FALSE(bones.TorsoBone->gameObject().IsDestroyed());
    h.Step(1);
    EXPECT_EQ(Mounted(*bike, kRider), "Ninja(Clone)");
    EXPECT_TRUE(bones.boneLoaded);
    EXPECT_LT(glm::distance(bones.TorsoBone->position(), restTorso), 1e-3f);

    // Mounting with memory, as a bike made afresh does, records the pose where the rider sits.
    tf::Transform& mount = *bike->transform().Find(kRider);
    h.engine.Destroy(*MountedItem(mount));
    // Called directly, past the garage's swap, so the test has removed the old rider itself.
    mount.gameObject().GetComponent<CarRider>()->AddCarRider(h.data->GetChar(1)->Source, true);
    h.Step(1);
    // The mount was raised by 0.5, so a newly recorded pose lies about that far from the first;
    // 0.4 is well clear of the 0.001 allowed for a kept one.
    EXPECT_GT(glm::distance(bones.TorsoBone->position(), restTorso), 0.4f);
}

TEST_F(CustomizationPartsTest, ARiderWithoutBoneReferencesIsRefused) {
    // The builder adds nothing, so the instance has no CarRiderRef to take bones from.
    h.engine.resources().RegisterTemplate("Riders/Hollow", [](tf::SceneObject&) {});
    tf::LogCapture log;
    CarRider& rider = *bike->transform().Find(kRider)->gameObject().GetComponent<CarRider>();
    rider.AddCarRider("Riders/Hollow", false);
    EXPECT_TRUE(log.Contains("has no CarRiderRef"));
    // The first rider had set this flag; a refused one must leave it cleared, so nobody takes the
    // bones for usable.
    EXPECT_FALSE(bike->GetComponent<tf::BikeRig>()->bones()->boneLoaded);
}

TEST(RaceBike, WearsTheEquippedItemsAndIgnoresTheGarage) {
    GarageHarness h(false);
    h.data->player().currentHelmet = 2;
    tf::SceneObject* bike = h.engine.Instantiate("Bikes/DirtSprout");
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(HelmetOf(*bike), "Flame(Clone)");
    EXPECT_EQ(Mounted(*bike, kRider), "Rookie(Clone)");
    h.Build(); // a garage appears only after the bike was made
    h.Step(1);
    h.garage->ChangeState(CUSTOMIZE_SELECT::Helmet);
    h.garage->LoadCustom(*h.data->GetHelmet(4));
    h.Step(1);
    // The two checks belong together: the garage's own bike changing proves that the swap went
    // out, so the race bike keeping Flame is not just silence.
    EXPECT_EQ(HelmetOf(*bike), "Flame(Clone)");
    EXPECT_EQ(HelmetOf(*h.garage->CarObject), "Carbon(Clone)");
}

} // namespace
} // namespace Pellam::test
