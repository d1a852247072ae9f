/*
 * Checks the path of a level between memory and disk: writing it as JSON, parsing it back,
 * checking that it can be built, and loading it by its data path. Parsing reports a fault with
 * file, key and reason, while the separate check finds levels that parse well but lack something a
 * race needs. Loading runs both and turns a fault into a log line and an empty result. Most tests
 * start from one sample level, which has to pass the check itself.
 */
#include "race/content/TerrainLevelJson.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Pellam {
namespace {

// A small level that passes the check, filled mostly with values unlike the defaults, so a member
// lost in writing or reading shows up as a difference. The spoiling cases further down rely on its
// layout: three points, three objects with the start first and the finish last, and three foliage
// lists.
TerrainLevelData Sample() {
    TerrainLevelData data;
    SplineShape ground;
    ground.CombinationType = BooleanOp::Subtract;
    ground.Position = {1.5f, -2.0f, 0.0f};
    ground.Rotation = {0.0f, 0.0f, 12.5f};
    for (int i = 0; i < 3; ++i) {
        SplinePoint p;
        p.ID = i;
        p.Position = {static_cast<float>(i) * 10.0f, i == 1 ? 3.0f : 0.0f, 0.0f};
        // The index doubles as the enumeration value, so 0, 1 and 2 all occur in the file.
        p.HandleType = static_cast<HandleType>(i);
        p.Handle1Pos = {-1.25f, 0.5f, 0.0f};
        p.Handle2Pos = {1.25f, -0.5f, 0.0f};
        ground.Points.push_back(p);
    }
    data.Shapes.push_back(ground);
    for (const char* name : {"StartPoint", "Rock", "FinishPoint"}) {
        SplinePoint object;
        // The size is read before the push, so the objects get the IDs 0, 1, 2 and the x positions
        // 0, 7, 14.
        object.ID = static_cast<int>(data.Objects.size());
        object.Name = name;
        object.Position = {static_cast<float>(data.Objects.size()) * 7.0f, 1.0f, 0.0f};
        object.Rotation = {0.0f, 90.0f, 0.0f};
        data.Objects.push_back(object);
    }
    // The empty list in the middle has to survive the round trip, or the third list would move to
    // another index.
    data.foliagePos = {{{{1, 2, 3}, {4, 5, 6}}}, {}, {{{7, 8, 9}}}};
    data.Bridges.push_back(
        {{3, 4, 0}, {0, 0, 5}, {1, 1, 1}, {0, 0, 0}, {-2, -0.5f, 0}, {6, 0, 0}, {2, -0.5f, 0}});
    return data;
}

TEST(TerrainLevelJson, WrittenFilesReadBackUnchanged) {
    const TerrainLevelData data = Sample();
    const std::string text = WriteTerrainLevelData(data);
    const auto parsed = ParseTerrainLevelData("sample.json", text);
    ASSERT_FALSE(parsed.error) << parsed.error->Message();
    EXPECT_EQ(*parsed.value, data);
    EXPECT_NE(text.find(R"("HandleType":2)"), std::string::npos) << "enumerations are written as numbers";
    // Pins the exact text: no spaces, and whole numbers keep their decimal point.
    EXPECT_NE(text.find(R"("Position":{"x":1.5,"y":-2.0,"z":0.0})"), std::string::npos) << text;
}

TEST(TerrainLevelJson, MissingMembersKeepTheirDefaults) {
    const auto parsed =
        ParseTerrainLevelData("min.json", R"({"Shapes": [{"Points": [{"Position": {"x": 2}}]}]})");
    ASSERT_FALSE(parsed.error) << parsed.error->Message();
    const SplineShape& shape = parsed.value->Shapes.at(0);
    EXPECT_TRUE(shape.Mode2D);
    EXPECT_EQ(shape.CombinationType, BooleanOp::Add);
    // Only x is in the file; y and z fall back to 0 one by one, not the vector as a whole.
    EXPECT_EQ(shape.Points.at(0).Position, glm::vec3(2, 0, 0));
    EXPECT_EQ(shape.Points.at(0).HandleType, HandleType::None);
    EXPECT_TRUE(parsed.value->Objects.empty());
}

TEST(TerrainLevelJson, FaultsNameTheKey) {
    struct Case {
        const char* text;
        const char* key;
        const char* reason;
    } cases[] = {
        {"[1, 2]", "", "the top level must be an object"},
        {"{\"Shapes\": ", "", "not valid JSON"},
        {R"({"Shape": []})", "Shape", "unknown key"},
        {R"({"Shapes": {}})", "Shapes", "expected an array"},
        {R"({"Shapes": [{"Mode2D": 1}]})", "Shapes[0].Mode2D", "expected true or false"},
        {R"({"Shapes": [{"CombinationType": 2}]})", "Shapes[0].CombinationType", "no such value 2"},
        {R"({"Objects": [{}, {"HandleType": -1}]})", "Objects[1].HandleType", "no such value -1"},
        {R"({"Objects": [{"Name": 7}]})", "Objects[0].Name", "expected a string"},
        {R"({"Objects": [{"ID": 1.5}]})", "Objects[0].ID", "expected an integer"},
        {R"({"Objects": [{"Position": {"x": "1"}}]})", "Objects[0].Position.x", "expected a number"},
        {R"({"Objects": [{"Position": {"w": 1}}]})", "Objects[0].Position.w", "unknown key"},
        {R"({"Objects": [{"Position": [1, 2, 3]}]})", "Objects[0].Position", "expected an object"},
        {R"({"Bridges": [{"Pos1": {"x": 1e300}}]})", "Bridges[0].Pos1.x", "out of the float range"},
        {R"({"foliagePos": [{"Position": [{"x": 1}, 5]}]})", "foliagePos[0].Position[1]",
         "expected an object"},
    };
    // The key is the path to the faulty value with array indices from 0, so a bad second object
    // reads Objects[1]. It is empty when the document as a whole is at fault. 1e300 is a valid
    // double but too large for a float, hence its own reason.
    for (const Case& c : cases) {
        const auto parsed = ParseTerrainLevelData("bad.json", c.text);
        ASSERT_TRUE(parsed.error) << c.text;
        // A result holds either a value or an error, so a half-read level cannot slip through.
        EXPECT_FALSE(parsed.value);
        EXPECT_EQ(parsed.error->file, "bad.json");
        EXPECT_EQ(parsed.error->key, c.key) << c.text;
        EXPECT_EQ(parsed.error->reason, c.reason) << c.text;
    }
}

TEST(TerrainLevelJson, CheckFindsUnbuildableLevels) {
    EXPECT_FALSE(CheckTerrainLevelData("ok", Sample()));
    struct Case {
        void (*spoil)(TerrainLevelData&);
        const char* key;
    } cases[] = {
        {[](TerrainLevelData& d) { d.Objects.erase(d.Objects.begin()); }, "Objects"},
        {[](TerrainLevelData& d) { d.Objects.pop_back(); }, "Objects"},
        {[](TerrainLevelData& d) { d.Objects[1].Name.clear(); }, "Objects[1].Name"},
        {[](TerrainLevelData& d) { d.Shapes.clear(); }, "Shapes"},
        {[](TerrainLevelData& d) { d.Shapes[0].Points.pop_back(); }, "Shapes[0].Points"},
        {[](TerrainLevelData& d) { d.foliagePos.pop_back(); }, "foliagePos"},
        // A second start or finish: which one counts would depend on the order of the objects.
        {[](TerrainLevelData& d) { d.Objects.push_back(d.Objects.front()); }, "Objects[3].Name"},
        {[](TerrainLevelData& d) { d.Objects.push_back(d.Objects.back()); }, "Objects[3].Name"},
    };
    // Each case spoils a fresh sample, so faults do not pile up. Erasing the first object removes
    // the start and popping the last removes the finish; a missing object is reported against the
    // whole list, a nameless or repeated one against its own entry. Three points pass, but two are
    // refused.
    for (const Case& c : cases) {
        TerrainLevelData data = Sample();
        c.spoil(data);
        const auto fault = CheckTerrainLevelData("level.json", data);
        ASSERT_TRUE(fault) << c.key;
        EXPECT_EQ(fault->key, c.key);
    }
    // The copy lands at index 3, and the message must name both it and the first start at index 0.
    TerrainLevelData twoStarts = Sample();
    twoStarts.Objects.push_back(twoStarts.Objects.front());
    EXPECT_EQ(CheckTerrainLevelData("level.json", twoStarts)->Message(),
              "level.json: Objects[3].Name: a second \"StartPoint\" (the first is Objects[0]); a level has "
              "exactly one");
}

TEST(TerrainLevelJson, LoadsByTerrainDataPathAndLogsBadFiles) {
    // A path starting with Levels/ gets the lower-case folder and the .json ending; one that
    // already names a .json file stays as it is.
    EXPECT_EQ(LevelContentFile("Levels/Mode1/Level3"), "levels/Mode1/Level3.json");
    EXPECT_EQ(LevelContentFile("custom/Big.json"), "custom/Big.json");

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trailflip_level_json_test";
    std::filesystem::create_directories(dir / "levels/Mode1");
    std::ofstream(dir / "levels/Mode1/Level1.json") << WriteTerrainLevelData(Sample());
    // Valid JSON with known keys, so parsing accepts it and only the check for a start object can
    // refuse it.
    std::ofstream(dir / "levels/Mode1/Level2.json") << R"({"Objects": []})";
    const tf::Resources resources(dir.string());

    // Captures from here on, before the first load, so the messages of both failing loads can be
    // searched.
    tf::LogCapture log;
    tf::Log::SetEcho(false);
    EXPECT_EQ(LoadTerrainLevelData(resources, "Levels/Mode1/Level1"), Sample());
    EXPECT_FALSE(LoadTerrainLevelData(resources, "Levels/Mode1/Level2"));
    EXPECT_TRUE(log.Contains("[Level] levels/Mode1/Level2.json: Objects: no \"StartPoint\" object"));
    // Level9 was not written to the folder, so this covers a missing file as opposed to a bad one.
    EXPECT_FALSE(LoadTerrainLevelData(resources, "Levels/Mode1/Level9"));
    EXPECT_TRUE(log.Contains("[Level] levels/Mode1/Level9.json: no such level content"));
    tf::Log::SetEcho(true);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace Pellam
