/*
 * Checks level generation from recipe to committed file. The recipe table is tested for its
 * numbering, then each recipe is run through GenerateLevel and its data checked for structure and
 * rideable ground. Two tests build a TrackProfile by hand, segment by segment, to measure heights
 * the finished level data would make hard to trace. The last ones rely on generation being
 * repeatable, which lets the stored level files be compared with fresh output.
 */
#include "levelgen/LevelGenerator.h"

#include "engine/Resources.h"
#include "race/content/TerrainLevelJson.h"
#include "levelgen/GenerateLevels.h"
#include "levelgen/LevelRecipes.h"
#include "levelgen/TrackProfile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace Pellam {
namespace {

int Count(const TerrainLevelData& data, std::string_view name) {
    return static_cast<int>(std::count_if(data.Objects.begin(), data.Objects.end(),
                                          [&](const SplinePoint& o) { return o.Name == name; }));
}

// The name must be present, as the search result is dereferenced without a check for the end.
const SplinePoint& Find(const TerrainLevelData& data, std::string_view name) {
    return *std::find_if(data.Objects.begin(), data.Objects.end(),
                         [&](const SplinePoint& o) { return o.Name == name; });
}

TEST(LevelRecipes, TwoModesOfTwelve) {
    std::map<int, std::set<int>> levels;
    for (const LevelRecipe& recipe : BuiltInLevelRecipes())
        levels[recipe.mode].insert(recipe.level);
    ASSERT_EQ(levels.size(), 2u);
    for (const auto& [mode, ids] : levels) {
        // Repeated levels collapse in the set, so twelve distinct whole numbers from 1 to 12 leave
        // neither gaps nor duplicates.
        EXPECT_EQ(ids.size(), 12u) << "mode " << mode;
        EXPECT_EQ(*ids.begin(), 1);
        EXPECT_EQ(*ids.rbegin(), 12);
    }
}

TEST(LevelGenerator, EveryBuiltInLevelIsBuildableAndPlaysLeftToRight) {
    for (const LevelRecipe& recipe : BuiltInLevelRecipes()) {
        SCOPED_TRACE(LevelFileName(recipe.mode, recipe.level));
        const TerrainLevelData data = GenerateLevel(recipe);
        const auto fault = CheckTerrainLevelData("generated", data);
        // The message is only evaluated when the expectation fails, so an empty fault is never
        // dereferenced.
        EXPECT_FALSE(fault) << fault->Message();
        EXPECT_EQ(Count(data, "StartPoint"), 1);
        EXPECT_EQ(Count(data, "FinishPoint"), 1);
        EXPECT_LT(Find(data, "StartPoint").Position.x, Find(data, "FinishPoint").Position.x);
        EXPECT_EQ(data.foliagePos.size(), 3u);

        // Between the two end walls the surface never folds back, so the bike can always ride on.
        const std::vector<SplinePoint>& points = data.Shapes.at(0).Points;
        // Skips the first point and the last three, which belong to the walls: of 10 points, 1 to
        // 6 must rise in x. Adding to i instead of subtracting from the unsigned size avoids
        // wrapping on a short list.
        for (std::size_t i = 2; i + 3 < points.size(); ++i)
            ASSERT_GT(points[i].Position.x, points[i - 1].Position.x) << "point " << i;
    }
}

TEST(LevelGenerator, GameplayObjectsStandOnTheGround) {
    TrackProfile profile;
    for (const Segment& s :
         {Flat(20), Kicker(12, 2.5f, 30, 2), CheckPoint(), Bridge(16, 4), Looping(40), Flat(10)})
        profile.Add(s);
    for (const Placement& p : profile.Placements())
        EXPECT_NEAR(p.position.y, profile.HeightAt(p.position.x), 1e-3f) << p.name;
    ASSERT_EQ(profile.Bridges().size(), 1u);
    const BridgeSpan span = profile.Bridges()[0];
    EXPECT_FLOAT_EQ(span.right.x - span.left.x, 16.0f);
    // Halfway along the 16-wide span the ground lies the bridge's depth, 4, below its left end.
    EXPECT_NEAR(profile.HeightAt(span.left.x + 8.0f), span.left.y - 4.0f, 1e-3f)
        << "a ditch under the bridge";
}

TEST(LevelGenerator, KickerEndsInASharpLipAboveItsLanding) {
    TrackProfile profile;
    profile.Add(Flat(20));
    const float base = profile.Y();
    profile.Add(Kicker(12, 3.0f, 30, 2.0f));
    const auto& points = profile.Points();
    const auto lip =
        std::max_element(points.begin() + 2, points.end(), [](const ProfilePoint& a, const ProfilePoint& b) {
            return a.position.y < b.position.y;
        }); // past the start wall
    EXPECT_TRUE(lip->corner);
    EXPECT_NEAR(lip->position.y, base + 3.0f, 1e-4f);
    // From the lip at base + 3 to the end at base - 2 the ground falls 5 in all.
    EXPECT_NEAR(profile.Y(), base - 2.0f, 1e-4f) << "the landing ends `drop` below the run-up";
}

TEST(LevelGenerator, SameRecipeSameLevel) {
    const LevelRecipe recipe = BuiltInLevelRecipes().at(5);
    EXPECT_EQ(GenerateLevel(recipe), GenerateLevel(recipe));
    LevelRecipe reseeded = recipe;
    reseeded.seed += 1;
    // Only the foliage may react to the seed; if the shapes did too, reseeding would change how
    // the level rides.
    EXPECT_NE(GenerateLevel(recipe).foliagePos, GenerateLevel(reseeded).foliagePos);
    EXPECT_EQ(GenerateLevel(recipe).Shapes, GenerateLevel(reseeded).Shapes)
        << "the seed only moves decoration";
}

TEST(LevelGenerator, CommittedLevelFilesAreTheGeneratorsOutput) {
    const tf::Resources content(TRAILFLIP_SOURCE_DIR "/content");
    for (const LevelRecipe& recipe : BuiltInLevelRecipes()) {
        const std::string file = "levels/" + LevelFileName(recipe.mode, recipe.level);
        const auto text = content.LoadText(file);
        ASSERT_TRUE(text) << file << " is missing: run `trailflip levels generate`";
        // The comparison covers the whole text, so a change to a recipe, the generator or the JSON
        // writer that alters the output fails here until the files are regenerated.
        EXPECT_EQ(*text, WriteTerrainLevelData(GenerateLevel(recipe))) << file << " differs: regenerate it";
    }
}

} // namespace
} // namespace Pellam
