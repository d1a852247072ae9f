/*
 * Builds levels from terrain data on a bare engine and inspects the resulting scene: theme, placed
 * objects, bridges, foliage and looping frames. A test prepares the data and themes, hands them to
 * Builder, which sets up the Level, and then calls Build, which starts generation and runs frames
 * until the level reports itself loaded. Changes to the content have to come before Build, and so
 * does a Renderer where drawn meshes are wanted. The last test does the same with the shipped
 * level content.
 */
#include "art/GroundBuilder.h"
#include "art/LoopingSupportBuilder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/terrain/TerrainFoliageGenerator.h"
#include "kits/terrain/TerrainKit.h"
#include "kits/terrain/TerrainMeshGenerator.h"
#include "kits/track/BridgeKit.h"
#include "kits/track/LoopingKit.h"
#include "levelgen/LevelGenerator.h"
#include "physics/PhysicsWorld.h"
#include "race/Level.h"
#include "race/Looping2D.h"
#include "race/content/TerrainLevelJson.h"
#include "race/templates/RaceTemplates.h"
#include "race/templates/RaceThemes.h"
#include "render/MeshRenderer.h"
#include "render/NullBackend.h"
#include "render/Renderer.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

/// A Level on its own engine (no data service), building `data`.
struct Builder {
    tf::Engine engine;
    tf::PhysicsWorld physics{engine};
    // Owned by the engine's scene, so it is valid only as long as this Builder.
    Level* level = nullptr;

    // Registers the templates and fills in the themes and terrain before anything is generated,
    // since GenMap works from them. Both arguments are taken by value and moved in, so a test's
    // own copy stays usable.
    explicit Builder(TerrainLevelData data, ThemeData themes = RaceThemes()) {
        tf::Log::SetEcho(false);
        RegisterRaceTemplates(engine.resources());
        level = &engine.CreateObject("Level").AddComponent<Level>();
        level->themes = std::move(themes);
        level->terrainData = std::move(data);
        level->contentName = "test level";
    }
    ~Builder() { tf::Log::SetEcho(true); }

    // Generation is spread over frames, so the engine has to run for it to finish. The limit of 40
    // frames makes a stuck build end in a failed expectation rather than an endless loop; the
    // caller checks the outcome.
    void Build() {
        level->GenMap();
        for (int i = 0; i < 40 && !level->IsLoaded(); ++i)
            engine.Frame(1.0f / 60);
    }
    // Searches only the direct children of "Objects" and returns the first with that name. A
    // missing container and an unmatched name both give null.
    tf::SceneObject* Object(std::string_view name) const {
        tf::Transform* objects = level->transform().Find("Objects");
        for (std::size_t i = 0; objects && i < objects->childCount(); ++i)
            if (objects->GetChild(i).gameObject().name() == name) return &objects->GetChild(i).gameObject();
        return nullptr;
    }
};

TerrainLevelData Plain() {
    return GenerateLevel({1, 1, 1, {Flat(30)}});
}

// The name selects the template: "Windmill" is looked up as "GameItem/Windmill".
SplinePoint Item(std::string name, glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0f)) {
    SplinePoint p;
    p.Name = std::move(name);
    p.Position = position;
    p.Rotation = rotation;
    return p;
}

TEST(LevelBuilder, WithoutADataServiceItThemesItselfAutumn) {
    Builder b(Plain());
    b.Build();
    EXPECT_TRUE(b.level->IsLoaded());
    EXPECT_TRUE(b.level->IsReady()) << "GenMesh(AUTUMN) ran at the end of the build";
    EXPECT_EQ(b.level->meshGenerator->material, "Ground/AUTUMN");
    EXPECT_TRUE(b.level->BuildErrors().empty());
}

TEST(LevelBuilder, OtherObjectsArePlacedAsTheyAreAndUnknownOnesAreReported) {
    TerrainLevelData data = Plain();
    data.Objects.push_back(Item("Sign", {12, 0, 3}, {0, 0, 30}));
    data.Objects.push_back(Item("Windmill", {14, 0, 0}));
    Builder b(data);
    tf::LogCapture log;
    b.Build();
    const tf::SceneObject* sign = b.Object("Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->transform().position(), glm::vec3(12, 0, 3));
    EXPECT_NEAR(sign->transform().eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(b.Object("Windmill"), nullptr);
    // Exactly one error: the sign was accepted, and the unknown object was skipped without
    // stopping the build.
    ASSERT_EQ(b.level->BuildErrors().size(), 1u);
    EXPECT_TRUE(log.Contains("[Level] test level: no template \"GameItem/Windmill\""));
    EXPECT_TRUE(b.level->StartPoint && b.level->FinishPoint) << "the rest of the level is built";
}

TEST(LevelBuilder, BridgeEndsTakeTheirHandlesCrosswise) {
    TerrainLevelData data = Plain();
    BridgePoint bridge;
    bridge.Position = {10, 0, 0};
    bridge.Pos2 = {8, 0, 0};
    bridge.Handle1 = {-2, -0.5f, 0};
    bridge.Handle2 = {3, -0.25f, 0};
    data.Bridges.push_back(bridge);
    Builder b(data);
    b.Build();
    const auto* kit =
        b.level->transform().Find("Bridges")->GetChild(0).gameObject().GetComponent<tf::BridgeKit>();
    ASSERT_NE(kit, nullptr);
    ASSERT_EQ(kit->spline.size(), 2u);
    EXPECT_EQ(kit->spline.point(0).handleType, tf::HandleType::Broken);
    // Handle2 points forward (x = 3) and leaves the first spline point, while Handle1 points back
    // (x = -2) and arrives at the second. The two values differ in both x and y, so swapping them
    // would fail here.
    EXPECT_EQ(kit->spline.point(0).handle2, bridge.Handle2);
    EXPECT_EQ(kit->spline.point(1).handle1, bridge.Handle1);
    EXPECT_FALSE(kit->Planks().empty());
    EXPECT_EQ(kit->partTemplate, "GameItem/Bridge/Plank") << "AUTUMN parts";
}

TEST(LevelBuilder, FoliageSlotsFollowTheThemesSettingsAndCurves) {
    ThemeData themes = RaceThemes();
    themes.listthemes.front().Curves.pop_back(); // AUTUMN: three settings, two curves
    Builder b(Plain(), themes);
    b.Build();
    const auto& sets = b.level->foliageGenerator->sets;
    // The number of slots follows the three settings, not the two curves, so the third slot exists
    // but stays null. Code that walks the sets has to allow for that.
    ASSERT_EQ(sets.size(), 3u);
    ASSERT_TRUE(sets[0] && sets[1]);
    EXPECT_FALSE(sets[2]) << "an empty slot after the last curve";
    EXPECT_EQ(sets[1]->name, "Bushes");
    EXPECT_EQ(sets[0]->positions, b.level->terrainData->foliagePos[0].Position);
}

TEST(LevelBuilder, PlantsAreDrawnOnlyWhenSomethingDraws) {
    Builder headless(Plain());
    headless.Build();
    // Plants are placed even with nothing to draw them; only the object holding their mesh is left
    // out.
    ASSERT_FALSE(headless.level->foliageGenerator->instances().empty());
    EXPECT_EQ(headless.level->transform().Find("Terrain/Foliage"), nullptr);

    Builder drawn(Plain());
    // Created before Build so that generation finds a renderer, and declared after the Builder so
    // that it is destroyed before the engine it refers to.
    tf::Renderer renderer(drawn.engine, std::make_unique<tf::NullBackend>());
    drawn.Build();
    tf::Transform* plants = drawn.level->transform().Find("Terrain/Foliage");
    ASSERT_NE(plants, nullptr);
    const auto* mesh = plants->gameObject().GetComponent<tf::MeshRenderer>()->mesh.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsValid());
    // A lower bound of eight vertices a plant: 10 instances need at least 80 positions.
    EXPECT_GE(mesh->positions.size(), drawn.level->foliageGenerator->instances().size() * 8)
        << "every placed plant contributes its shape";
}

TEST(LevelBuilder, AMissingThemeIsAContentErrorWithADefaultLook) {
    // An empty theme list must leave an error behind without keeping the level from becoming
    // ready.
    Builder b(Plain(), ThemeData{});
    b.Build();
    EXPECT_TRUE(b.level->IsReady()) << "the race can still start";
    EXPECT_FALSE(b.level->BuildErrors().empty());
}

TEST(LevelBuilder, EveryLoopingOfTheContentStandsOnItsFrame) {
    // Loopings on flat ground, by bridges and over the lower ground of later levels.
    const std::filesystem::path levels = std::filesystem::path(TRAILFLIP_SOURCE_DIR) / "content" / "levels";
    // Rooted at the parent of the levels directory, because resource names are relative to the
    // content root.
    const tf::Resources content((levels.parent_path()).string());
    int loopings = 0;
    for (const auto& mode : std::filesystem::directory_iterator(levels)) {
        if (!mode.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(mode.path())) {
            // Resource names carry no extension: a file b.json in the mode directory A is read as
            // "Levels/A/b".
            const std::string name =
                "Levels/" + mode.path().filename().string() + "/" + file.path().stem().string();
            SCOPED_TRACE(name);
            auto read = ReadTerrainLevelData(content, name);
            ASSERT_TRUE(read.value);
            // Levels without a looping are skipped after reading, which saves building them.
            if (std::none_of(read.value->Objects.begin(), read.value->Objects.end(),
                             [](const SplinePoint& p) { return p.Name == "Looping"; }))
                continue;
            Builder b(*read.value);
            tf::Renderer renderer(b.engine, std::make_unique<tf::NullBackend>());
            // In place before Build, so that warnings about legs during generation are caught.
            tf::LogCapture log;
            b.Build();
            EXPECT_FALSE(log.Contains("legs")) << "every leg has ground under it";
            auto& outline =
                b.level->transform().Find("Terrain")->gameObject().GetComponent<tf::TerrainKit>()->Outline();
            for (Looping2D* looping : b.level->looping2D) {
                ++loopings;
                const auto* kit = looping->gameObject().GetComponent<tf::LoopingKit>();
                // Three indices make a triangle, so the right side is the triangle count of the
                // ring alone. The drawn mesh has to exceed it, which shows that the frame was
                // added.
                EXPECT_GT(looping->loopingMesh->mesh->TriangleCount(), kit->mesh().indices.size() / 3)
                    << "the frame is drawn with the ring";
                // Plans the supports again from the looping's placement in the world and the
                // finished terrain outline, so the checks below measure the geometry itself
                // instead of relying on the log.
                const LoopingSupportPlan plan =
                    PlanLoopingSupports(kit->def(), looping->transform().LocalToWorld(),
                                        [&](float x) { return SurfaceAt(outline, x); });
                EXPECT_EQ(plan.unsupported, 0);
                EXPECT_GE(plan.feet.size(), 6u);
                // Samples nine points from end to end. A step of 0.125 is exact in binary, so t
                // reaches 1 and the far end is tested too.
                for (const SupportMember& m : plan.members)
                    for (float t = 0; t <= 1.0f; t += 0.125f) {
                        const glm::vec2 p = glm::mix(m.from, m.to, t);
                        // Where the outline has no surface the height becomes 1e9, so a member
                        // over a gap fails instead of passing unnoticed. The 0.05 allows for
                        // members that touch the ground.
                        EXPECT_GE(p.y, SurfaceAt(outline, p.x).value_or(1e9f) - 0.05f)
                            << "above the ground all the way, at x = " << p.x;
                    }
            }
        }
    }
    // Guards against passing without checking anything, as would happen if the directories held no
    // level with a looping.
    EXPECT_GE(loopings, 14);
}

} // namespace
} // namespace Pellam
