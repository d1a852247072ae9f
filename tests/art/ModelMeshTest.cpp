#include "ArtTestSupport.h"
#include "MeshChecks.h"
#include "art/BikeBuilder.h"
#include "art/HelmetBuilder.h"
#include "art/RiderBuilder.h"
#include "art/WheelBuilder.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <string>

namespace Pellam {
namespace {

using test::ContentArt;

/// Closed, outward and with sound normals; pieces may touch but each one must enclose space.
void ExpectSolid(const tf::Mesh& mesh, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(test::OpenEdges(mesh), 0);
    EXPECT_TRUE(test::NormalsMatchWinding(mesh));
    for (double volume : test::PieceVolumes(mesh))
        ASSERT_GT(volume, 0.0) << "a piece is wound inward";
}

TEST(BikeMeshes, EveryBikeIsSolidAndBikeSized) {
    ASSERT_EQ(ContentArt().bikes.size(), 8u);
    for (const BikeArt& art : ContentArt().bikes) {
        const std::string name = "bike " + std::to_string(art.ID) + " (" + art.style + ")";
        SCOPED_TRACE(name);
        const BikeMeshes meshes = BuildBikeMeshes(art);
        ExpectSolid(meshes.chassis, "chassis");
        ExpectSolid(meshes.body, "body");
        ExpectSolid(meshes.fork, "fork");
        ExpectSolid(meshes.swingarm, "swingarm");
        EXPECT_GE(art.Wheelbase(), 1.3f);
        EXPECT_LE(art.Wheelbase(), 1.5f);
        const glm::vec3 low = glm::min(meshes.chassis.BoundsMin(), meshes.body.BoundsMin());
        const glm::vec3 high = glm::max(meshes.chassis.BoundsMax(), meshes.body.BoundsMax());
        EXPECT_GT(low.y, 0.05f) << "nothing but the tyres touches the ground";
        EXPECT_LT(high.y, 1.45f);
        EXPECT_GT(high.x - low.x, 1.2f);
        EXPECT_LT(high.x - low.x, 2.3f);
        EXPECT_LT(std::max(-low.z, high.z), 0.6f);
        EXPECT_NEAR(low.z, -high.z, 0.12f) << "about symmetric across the bike";
        // The fork legs end at the axle and the swingarm reaches the back one.
        EXPECT_NEAR(meshes.fork.BoundsMin().y, -0.05f, 0.05f);
        const glm::vec2 arm = art.BackAxle() - art.swingarmPivot;
        EXPECT_LT(meshes.swingarm.BoundsMin().x, arm.x + 0.02f);
    }
}

TEST(BikeMeshes, PaintedPartsCarryPaintableGreys) {
    for (const BikeArt& art : ContentArt().bikes) {
        const BikeMeshes meshes = BuildBikeMeshes(art);
        ASSERT_FALSE(meshes.body.colors.empty()) << "bike " << art.ID << " shows no body colour";
        for (const glm::u8vec4& c : meshes.body.colors)
            ASSERT_TRUE(c.r == c.g && c.g == c.b && c.r >= 150) << "bike " << art.ID;
    }
}

// Every pair of bikes differs in outline by a good share of the area either one covers.
TEST(BikeMeshes, SilhouettesDiffer) {
    std::vector<std::vector<bool>> shapes;
    for (const BikeArt& art : ContentArt().bikes) {
        const BikeMeshes m = BuildBikeMeshes(art);
        shapes.push_back(test::Silhouette(
            {&m.chassis, &m.body, &m.fork, &m.swingarm},
            {glm::vec3(0), glm::vec3(0), glm::vec3(art.FrontAxle(), 0), glm::vec3(art.swingarmPivot, 0)},
            {-1.2f, 0}, {1.2f, 1.5f}, {96, 60}));
    }
    for (std::size_t a = 0; a < shapes.size(); ++a)
        for (std::size_t b = a + 1; b < shapes.size(); ++b) {
            int differ = 0, either = 0;
            for (std::size_t i = 0; i < shapes[a].size(); ++i) {
                differ += shapes[a][i] != shapes[b][i];
                either += shapes[a][i] || shapes[b][i];
            }
            EXPECT_GT(differ, either / 5) << "bikes " << a + 1 << " and " << b + 1 << " look alike";
        }
}

TEST(WheelMeshes, EveryWheelHasTheNominalRadiusAroundZ) {
    for (const WheelArt& art : ContentArt().wheels) {
        const tf::Mesh mesh = BuildWheelMesh(art);
        ExpectSolid(mesh, "wheel " + std::to_string(art.ID));
        EXPECT_NEAR(test::MaxRadius(mesh), kWheelRadius, 0.004f) << "wheel " << art.ID;
        EXPECT_LT(std::max(-mesh.BoundsMin().z, mesh.BoundsMax().z), 0.12f) << "wheel " << art.ID;
        EXPECT_NEAR(mesh.BoundsMin().x, -mesh.BoundsMax().x, 0.01f) << "centred on the axle";
    }
}

// Seen from outside, the head is behind the helmet everywhere but at the neck (and the face of an
// open helmet): a ray from the head's centre leaves the helmet only beyond the head's surface.
TEST(HelmetMeshes, EveryHelmetCoversTheHead) {
    const tf::RiderDef pose;
    for (const HelmetArt& art : ContentArt().helmets) {
        SCOPED_TRACE("helmet " + std::to_string(art.ID));
        const tf::Mesh mesh = BuildHelmetMesh(art);
        ExpectSolid(mesh, "mesh");
        EXPECT_LT(glm::length(mesh.BoundsMax() - mesh.BoundsMin()), 0.8f);
        int uncovered = 0, tried = 0;
        for (int i = 0; i < 24; ++i)
            for (int j = 1; j < 12; ++j) {
                const float around = glm::two_pi<float>() * static_cast<float>(i) / 24;
                const float up = glm::pi<float>() * (static_cast<float>(j) / 12 - 0.5f);
                const glm::vec3 dir(std::cos(up) * std::cos(around), std::sin(up),
                                    std::cos(up) * std::sin(around));
                if (dir.y < -0.45f) continue;                                                   // the neck
                if (art.style == HelmetStyle::Open && dir.x > 0.55f && dir.y < 0.35f) continue; // the face
                ++tried;
                uncovered += test::FarthestHit(mesh, glm::vec3(0), dir) < pose.headRadius + 0.004f;
            }
        EXPECT_EQ(uncovered, 0) << "of " << tried << " directions";
    }
}

/// True when `p` lies within the mesh's bounds in x and y (give or take `slack`).
bool WithinXY(const tf::Mesh& mesh, glm::vec2 p, float slack) {
    const glm::vec2 low(mesh.BoundsMin()), high(mesh.BoundsMax());
    return glm::all(glm::greaterThanEqual(p, low - slack)) && glm::all(glm::lessThanEqual(p, high + slack));
}

// Each limb's mesh runs from its own joint to the next one, so the ragdoll's pieces meet.
TEST(RiderMeshes, BonesReachTheRigsJoints) {
    using tf::RiderBone;
    const tf::RiderDef pose;
    const auto pivots = RiderBonePivots(pose);
    const std::pair<RiderBone, glm::vec2> reaches[] = {
        {RiderBone::RightLowerArm, pose.hand},  {RiderBone::LeftLowerArm, pose.hand},
        {RiderBone::RightUpperArm, pose.elbow}, {RiderBone::RightLowerLeg, pose.foot},
        {RiderBone::LeftUpperLeg, pose.knee},   {RiderBone::Head, pose.head},
        {RiderBone::Torso, pose.shoulder}};
    for (const RiderArt& art : ContentArt().riders) {
        SCOPED_TRACE("rider " + std::to_string(art.ID));
        const auto meshes = BuildRiderMeshes(art, pose);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            ExpectSolid(meshes[i], std::string(kRiderBoneNames[i]));
            EXPECT_TRUE(WithinXY(meshes[i], {0, 0}, 0.01f)) << kRiderBoneNames[i] << " leaves its joint";
        }
        for (const auto& [bone, joint] : reaches) {
            const std::size_t i = static_cast<std::size_t>(bone);
            EXPECT_TRUE(WithinXY(meshes[i], joint - glm::vec2(pivots[i]), 0.01f))
                << kRiderBoneNames[i] << " ends short of its far joint";
        }
    }
}

// The rider's hands rest on the bar and the feet on the pegs of every bike.
TEST(RiderMeshes, FitEveryBike) {
    const tf::RiderDef pose;
    for (const BikeArt& art : ContentArt().bikes) {
        EXPECT_LT(glm::distance(art.handlebar, pose.hand), 0.08f) << "bike " << art.ID;
        EXPECT_GE(art.barWidth * 0.5f, 0.26f)
            << "bike " << art.ID << ": the grips are narrower than the hands";
    }
}

} // namespace
} // namespace Pellam
