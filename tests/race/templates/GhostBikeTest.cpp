/*
 * Bakes the same bike look in full and through GhostModel, then compares the triangle counts and
 * outlines of the two. The same GhostModel is then asked again, once for that look and once for a
 * changed one, and comparing meshes tells a reused result from a rebuilt one.
 */
#include "race/templates/GhostBike.h"

#include "art/ArtTestSupport.h"
#include "engine/Engine.h"
#include "kits/bike/BikeRigDef.h"
#include "render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

// Sums over every surface, so the comparison does not depend on how each bake splits the bike.
std::size_t Triangles(const std::vector<tf::BakedSurface>& surfaces) {
    std::size_t count = 0;
    for (const tf::BakedSurface& s : surfaces)
        count += s.mesh->TriangleCount();
    return count;
}

TEST(GhostModel, IsACoarseSeeThroughBikeBuiltOncePerLookAndRemadeWhenTheLookChanges) {
    tf::Engine engine;
    const ArtLibrary& art = test::ContentArt();
    const BikeLook look{2, 3, 4, 5, {0.2f, 0.4f, 0.9f, 1}};

    tf::SceneObject& full = engine.CreateObject("Full");
    BuildBikeModel(full, art, look);
    const std::vector<tf::BakedSurface> detailed = tf::BakeStaticMeshes(full);

    tf::SceneObject& scratch = engine.CreateObject("Model");
    GhostModel model;
    // Held by value, so a later rebuild inside the model cannot replace the list that its new
    // meshes are compared with.
    const std::vector<tf::BakedSurface> ghost = model.Surfaces(scratch, art, look, {});
    ASSERT_FALSE(ghost.empty());
    EXPECT_LT(Triangles(ghost), Triangles(detailed) / 2);
    EXPECT_GT(Triangles(ghost), Triangles(detailed) / 10) << "still a bike, not a few shards";
    // The corners start inverted, so the first surface's bounds replace both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const tf::BakedSurface& s : ghost) {
        EXPECT_TRUE(s.material.transparent);
        EXPECT_FLOAT_EQ(s.material.color.a, kGhostAlpha);
        ASSERT_TRUE(s.mesh->IsValid());
        lo = glm::min(lo, s.mesh->BoundsMin());
        hi = glm::max(hi, s.mesh->BoundsMax());
    }
    glm::vec3 fullLo(1e9f), fullHi(-1e9f);
    for (const tf::BakedSurface& s : detailed) {
        fullLo = glm::min(fullLo, s.mesh->BoundsMin());
        fullHi = glm::max(fullHi, s.mesh->BoundsMax());
    }
    // Only x and y are compared; z may differ. Either edge may shift by up to kGhostDetail.
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(lo[axis], fullLo[axis], kGhostDetail) << "the same outline, axis " << axis;
        EXPECT_NEAR(hi[axis], fullHi[axis], kGhostDetail) << "the same outline, axis " << axis;
    }
    // The children are counted after a full frame, which leaves room for removal that is not
    // immediate.
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(scratch.transform().childCount(), 0u) << "the parts built to bake are gone";

    const auto& again = model.Surfaces(scratch, art, look, {});
    ASSERT_EQ(again.size(), ghost.size());
    for (std::size_t i = 0; i < ghost.size(); ++i)
        EXPECT_EQ(again[i].mesh, ghost[i].mesh) << "every ghost of the look shares its meshes";

    BikeLook other = look;
    // One changed field has to be enough to cause a rebuild.
    other.wheel = 1;
    const auto& changed = model.Surfaces(scratch, art, other, {});
    ASSERT_FALSE(changed.empty());
    EXPECT_NE(changed.front().mesh, ghost.front().mesh) << "a new look is built anew";
}

} // namespace
} // namespace Pellam
