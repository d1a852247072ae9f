// The editor's files, checks and helpers: a level saved by the editor reloads as it was (byte for
// byte for the files it wrote), an invalid level is shown with its places and is saved only after
// asking, snapping, the check's verdict, and the ground drawn as the race's terrain kit builds it.

#include "editor/LevelFile.h"

#include "data/catalogue/CatalogueLoader.h"
#include "editor/CheckReport.h"
#include "editor/EditorScene.h"
#include "editor/LevelValidation.h"
#include "editor/ShapeEdits.h"
#include "editor/Snapping.h"
#include "editor/TerrainPreview.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "kits/terrain/TerrainKit.h"
#include "kits/terrain/TerrainSplineController.h"
#include "platform/services/TempDir.h"
#include "race/content/KitPoints.h"
#include "race/content/TerrainLevelJson.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace Pellam {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so line endings are compared as they are on disk. A file that cannot be
// opened gives an empty string.
std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FixtureFile() {
    return std::string(TRAILFLIP_FIXTURES_DIR) + "/levels/editor/flat.json";
}

// Throws if the fixture cannot be read, which fails the test at once instead of letting it go on
// with an empty level.
TerrainLevelData Fixture() {
    return ReadLevelFile(FixtureFile()).data.value();
}

// Byte equality means that merely opening and saving a level makes no difference in the file: key
// order, spacing and number format must all match what is already there.
TEST(LevelFile, EveryLevelOfTheGameSavesBackByteForByte) {
    tf::test::TempDir dir;
    std::vector<std::string> files{FixtureFile()};
    for (const auto& entry :
         fs::recursive_directory_iterator(std::string(TRAILFLIP_SOURCE_DIR) + "/content/levels"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    // Guards against a wrong folder: with hardly any files found, the loop below would pass
    // without testing much.
    ASSERT_GT(files.size(), 20u);
    for (const std::string& file : files) {
        const LevelFileRead read = ReadLevelFile(file);
        ASSERT_TRUE(read.data) << read.error;
        const std::string saved = dir.File("saved.json");
        // WriteLevelFile returns an error message, and an empty string means success. The same
        // name is used for every level, so each write also has to replace the file before it.
        ASSERT_EQ(WriteLevelFile(saved, *read.data), "");
        EXPECT_EQ(Bytes(saved), Bytes(file)) << file;
        // Reading the copy back also compares the data itself, apart from its text.
        EXPECT_EQ(ReadLevelFile(saved).data, read.data) << file;
    }
}

TEST(LevelFile, AnEditedLevelReloadsAsSavedAndSavesAgainUnchanged) {
    tf::test::TempDir dir;
    TerrainLevelData data = Fixture();
    MovePoint(data.Shapes[0], 2, {30.123456f, 2.987654f}); // more digits than a file keeps
    SetHandleType(data.Shapes[0], 3, HandleType::Broken);
    data.Shapes.push_back(BlockShape({45, 0}, 3, BooleanOp::Subtract));
    data.Objects.push_back({7, "Looping", {45, 0, 0}, {0, 0, 30}, HandleType::None, {}, {}});
    data.Bridges.push_back(
        {{10, 0, 0}, {}, {1, 1, 1}, {}, {-2.6667f, -0.32f, 0}, {8, 0, 0}, {2.6667f, -0.32f, 0}});
    ASSERT_EQ(WriteLevelFile(dir.File("a.json"), data), "");
    const LevelFileRead reloaded = ReadLevelFile(dir.File("a.json"));
    ASSERT_TRUE(reloaded.data) << reloaded.error;
    // The file keeps four decimals, so 30.123456 comes back as 30.1235. The tolerance is smaller
    // than the 0.000044 between the two, so an unrounded value would fail.
    EXPECT_NEAR(reloaded.data->Shapes[0].Points[2].Position.x, 30.1235f, 1e-5f); // 0.1 mm
    EXPECT_EQ(reloaded.data->Objects.back(), data.Objects.back());
    EXPECT_EQ(reloaded.data->Shapes.size(), 2u);
    // Rounding must be finished after the first save: if reading and writing shifted a digit each
    // time, a level would drift with every save.
    ASSERT_EQ(WriteLevelFile(dir.File("b.json"), *reloaded.data), "");
    EXPECT_EQ(Bytes(dir.File("b.json")), Bytes(dir.File("a.json")));
    // Nothing with the .saving suffix may be left beside the level after a successful save.
    EXPECT_FALSE(fs::exists(dir.File("a.json.saving")));
}

TEST(LevelFile, ABadFileIsRefusedInTheLoadersWordsAndNothingIsWrittenOverIt) {
    tf::test::TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the read. It is valid JSON, but Shapes is a number instead of a list, so the refusal
    // comes from the level's structure and not from the parser.
    std::ofstream(dir.File("bad.json")) << R"({"Shapes": 3})";
    const LevelFileRead read = ReadLevelFile(dir.File("bad.json"));
    EXPECT_FALSE(read.data);
    EXPECT_NE(read.error.find("Shapes"), std::string::npos) << read.error;
    // The writer does not create missing folders; it reports the failure as a non-empty message.
    EXPECT_NE(WriteLevelFile(dir.File("no/such/folder/x.json"), Fixture()), "");
}

struct InvalidCase {
    const char* name;
    // Breaks a valid level in exactly one way, since the test accepts only a single problem.
    std::function<void(TerrainLevelData&)> spoil;
    const char* words; ///< part of the message
    // Empty for problems that have no place in the level, such as a missing start.
    std::optional<glm::vec2> where;
};

class InvalidLevels : public testing::TestWithParam<InvalidCase> {};

// The last check lets UnknownObject pass whatever CheckTerrainLevelData answers; every other case
// must be refused there too.
TEST_P(InvalidLevels, AreShownWithTheirPlace) {
    TerrainLevelData data = Fixture();
    // The level must be free of problems before it is spoiled, or the one found below might not
    // come from the case.
    ASSERT_TRUE(ValidateLevel(data).empty());
    GetParam().spoil(data);
    const std::vector<LevelProblem> problems = ValidateLevel(data);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find(GetParam().words), std::string::npos) << problems[0].message;
    EXPECT_EQ(problems[0].where, GetParam().where);
    // What the editor refuses, the loader and `levels check` refuse too.
    EXPECT_TRUE(CheckTerrainLevelData("x", data).has_value() ||
                std::string(GetParam().name) == "UnknownObject");
}

// The start is the fixture's first object and the finish its last, so erasing the front or popping
// the back removes just that one.
const InvalidCase kInvalid[] = {
    {"NoStart", [](TerrainLevelData& d) { d.Objects.erase(d.Objects.begin()); }, "no start", std::nullopt},
    {"NoFinish", [](TerrainLevelData& d) { d.Objects.pop_back(); }, "no finish", std::nullopt},
    {"SecondStart",
     [](TerrainLevelData& d) {
         // The place reported is that of the extra start, not of the original one.
         d.Objects.push_back({2, "StartPoint", {50, 1, 0}, {}, {}, {}, {}});
     },
     "second start", glm::vec2(50, 1)},
    {"ShapeOfTwoPoints",
     [](TerrainLevelData& d) {
         // A block 2 wide around x = 20 has its first point at x = 19. Cut down to two points, the
         // shape is reported at that first point, (19, 5).
         SplineShape shape = BlockShape({20, 5}, 2, BooleanOp::Add);
         shape.Points.resize(2);
         d.Shapes.push_back(shape);
     },
     "at least three", glm::vec2(19, 5)},
    {"UnknownObject",
     [](TerrainLevelData& d) {
         d.Objects.push_back({2, "Rocket", {10, 0, 0}, {}, {}, {}, {}});
     },
     "Rocket", glm::vec2(10, 0)},
    {"NoFoliageLists", [](TerrainLevelData& d) { d.foliagePos.clear(); }, "foliage", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Levels, InvalidLevels, testing::ValuesIn(kInvalid),
                         [](const testing::TestParamInfo<InvalidCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EditorSave, AnInvalidLevelIsSavedOnlyAfterThePlayerSaysSo) {
    tf::test::TempDir dir;
    const std::string file = dir.File("level.json");
    // The test overwrites the level, so it works on a copy in the temporary folder and keeps the
    // fixture intact for the comparison below.
    fs::copy_file(FixtureFile(), file);
    tf::Engine engine({dir.str(), std::string(TRAILFLIP_SOURCE_DIR) + "/content", true});
    LevelEditor* editor = BuildEditorScene(engine, {file, dir.str(), "", nullptr, {}});
    ASSERT_NE(editor, nullptr);
    engine.RunHeadless(1);
    // Object 1 is the finish; deleting it leaves a level that can still be edited but has a
    // problem to report.
    editor->session.selected = {ItemKind::Object, 1};
    editor->DeleteSelection(); // the finish
    engine.RunHeadless(1);
    ASSERT_FALSE(editor->session.problems.empty());
    editor->Save();
    EXPECT_TRUE(editor->panels.dialog->activeSelf()) << "asked";
    EXPECT_NE(editor->panels.dialogText->text.find("no finish"), std::string::npos)
        << editor->panels.dialogText->text;
    EXPECT_EQ(Bytes(file), Bytes(FixtureFile())) << "not written before the answer";
    // The answer writes the file during the press itself, as the file is read straight afterwards
    // with no frame in between.
    editor->panels.dialogYes->Press();
    EXPECT_EQ(ReadLevelFile(file).data->Objects.size(), 1u) << "saved once the player said so";
    EXPECT_FALSE(editor->session.history.Modified());
    EXPECT_NE(editor->StatusLine().find("Saved"), std::string::npos);
}

TEST(EditorOpen, AGameLevelOpensInItsCatalogueTheme) {
    const std::string content = std::string(TRAILFLIP_SOURCE_DIR) + "/content";
    tf::Engine engine({"", content, true});
    const Catalogue catalogue = LoadCatalogue(tf::Resources(content));
    const LevelModel* level = nullptr;
    // Levels in AUTUMN are passed over because the editor shows that theme when none has been set,
    // so finding it would not prove a lookup. There is no break, so the last match is used.
    for (const LevelModel* candidate : catalogue.levelData->AllLevels())
        if (candidate->Theme != THEME_NAME::AUTUMN) level = candidate;
    ASSERT_NE(level, nullptr);
    LevelEditor* editor = BuildEditorScene(
        engine, {content + "/" + LevelContentFile(level->TerrainData), "", "", nullptr, content});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->session.level.theme, level->Theme) << level->TerrainData;
}

struct SnapCase {
    glm::vec2 in;
    float grid;
    bool enabled;
    glm::vec2 out;
};

TEST(Snapping, PutsPositionsOnTheGridAndAnglesOnWholeSteps) {
    // Worked through: 0.26 / 0.5 = 0.52 rounds to 1 step, and 0.74 / 0.5 = 1.48 also rounds to 1,
    // so both become 0.5. On the 2 m grid -7.8 is -3.9 steps and becomes -8. Snapping switched
    // off, or a grid of 0, returns the input unchanged.
    const SnapCase cases[] = {
        {{0.26f, 0.74f}, 0.5f, true, {0.5f, 0.5f}},   {{-0.2f, -0.26f}, 0.5f, true, {0.0f, -0.5f}},
        {{12.3f, -7.8f}, 2.0f, true, {12.0f, -8.0f}}, {{0.26f, 0.74f}, 0.5f, false, {0.26f, 0.74f}},
        {{3.3f, 1.1f}, 0.0f, true, {3.3f, 1.1f}},
    };
    for (const SnapCase& c : cases) {
        const glm::vec2 snapped = Snap(c.in, {c.enabled, c.grid, 15.0f});
        EXPECT_EQ(snapped, c.out) << c.in.x << "," << c.in.y << " grid " << c.grid;
        // Needs its own check because -0 equals 0 in the comparison above. The -0.2 case is the
        // one that could produce it, as -0.4 steps round to negative zero.
        EXPECT_FALSE(std::signbit(snapped.x) && snapped.x == 0.0f) << "no -0 into a file";
    }
    // The default settings snap to 15 degrees: 22 is 1.47 steps and becomes 15, while -23 is -1.53
    // steps and becomes -30.
    EXPECT_EQ(SnapAngle(22.0f, {}), 15.0f);
    EXPECT_EQ(SnapAngle(-23.0f, {}), -30.0f);
    EXPECT_EQ(SnapAngle(22.0f, {false, 0.5f, 15.0f}), 22.0f);
}

TEST(CheckReport, ReadsTheVerdictAndEveryPlaceOfTheCheck) {
    // The sample mixes lines with and without places: the table and the closing count give none,
    // while the three lines with an x position give one each, whether a crash or a reason for not
    // finishing.
    const std::string output =
        "level                        finished     time   par stars flips crashes revives\n"
        "/tmp/check.json              NO              -     -     -     -       3       2\n"
        "/tmp/check.json: not finished: stuck at x = 29 m, y = 4 m: no headway for 20 s\n"
        "/tmp/check.json: crash at x = 29.3 m, y = 0.9 m: Head touched Ground 0 (Terrain), the bike 37 "
        "deg nose-down at 2.3 m/s\n"
        "/tmp/check.json: not finished: time up at x = -12 m with no revive left\n"
        "0 of 1 levels finished\n";
    const CheckReport report = ParseCheckOutput(output, 1);
    EXPECT_FALSE(report.finished);
    EXPECT_NE(report.summary.find("NO"), std::string::npos);
    ASSERT_EQ(report.places.size(), 3u);
    EXPECT_EQ(report.places[0].where, glm::vec2(29, 4));
    EXPECT_EQ(report.places[1].where, glm::vec2(29.3f, 0.9f));
    // A match at position 0 means the text starts with those words, so the file path in front of
    // them has been removed.
    EXPECT_EQ(report.places[1].text.rfind("crash at", 0), 0u) << report.places[1].text;
    // This line gives only x, so y falls back to 0.
    EXPECT_EQ(report.places[2].where, glm::vec2(-12, 0));
    EXPECT_TRUE(ParseCheckOutput("1 of 1 levels finished\n", 0).finished);
}

TEST(TerrainPreview, IsTheOutlineTheRaceBuildsAndRebuildsOnlyWhenShapesChange) {
    // The added shapes bring in both operations, a rotation and a curved point, so the two
    // outlines are compared on more than straight, upright blocks.
    TerrainLevelData data = Fixture();
    data.Shapes.push_back(BlockShape({40, 1}, 4, BooleanOp::Subtract));
    data.Shapes.push_back(BlockShape({55, 2}, 3, BooleanOp::Add));
    data.Shapes.back().Rotation = {0, 0, 20};
    SetHandleType(data.Shapes[0], 3, HandleType::Mirrored);

    tf::Engine engine(tf::EngineConfig{});
    tf::SceneObject& terrain = engine.CreateObject("Terrain");
    auto& kit = terrain.AddComponent<tf::TerrainKit>();
    auto& splines = terrain.AddComponent<tf::TerrainSplineController>(false);
    for (const SplineShape& shape : data.Shapes) {
        std::vector<tf::BezierPoint> points;
        for (const SplinePoint& p : shape.Points)
            points.push_back(ToKitPoint(p));
        // The level data and the terrain kit each have their own BooleanOp, so the value is
        // translated by name and not cast.
        const auto op =
            shape.CombinationType == BooleanOp::Subtract ? tf::BooleanOp::Subtract : tf::BooleanOp::Add;
        splines.AddCurve(shape.Position, op, points, shape.Mode2D)
            .transform()
            .SetLocalEulerAngles(shape.Rotation);
    }
    TerrainPreview preview;
    EXPECT_TRUE(preview.Update(data));
    // Read only after every curve has been added and rotated, so that it includes the turned
    // block.
    const auto& built = kit.Outline();
    // The sizes are asserted before indexing. Points are then compared pair by pair, so the order
    // of the rings and the point each one starts at must match as well.
    ASSERT_EQ(preview.Outline().size(), built.size());
    for (std::size_t r = 0; r < built.size(); ++r) {
        ASSERT_EQ(preview.Outline()[r].size(), built[r].size());
        for (std::size_t i = 0; i < built[r].size(); ++i)
            EXPECT_NEAR(glm::length(preview.Outline()[r][i] - built[r][i]), 0.0f, 1e-4f);
    }
    EXPECT_FALSE(preview.Mesh().indices.empty());
    EXPECT_FALSE(preview.Update(data)) << "nothing changed, nothing rebuilt";
    // Point 2 is raised to y = 1 at x = 30, so the rebuilt surface must pass through that height
    // there; an outline left over from before the move would not.
    MovePoint(data.Shapes[0], 2, {30, 1});
    EXPECT_TRUE(preview.Update(data));
    float y = 0;
    ASSERT_TRUE(preview.SurfaceAt(30.0f, y));
    EXPECT_NEAR(y, 1.0f, 0.02f);
}

} // namespace
} // namespace Pellam
