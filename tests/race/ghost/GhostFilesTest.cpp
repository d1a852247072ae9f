/*
 * Checks how ghosts are turned into text, named, saved and found again. The GhostJson tests cover
 * the text form: exact round trips, defaults for absent keys and refusal of damaged input. The
 * GhostFiles tests cover the lookup, in which a saved ghost in the data directory is tried first
 * and the one in the content directory second. One test reads the project's real content and so
 * fails when a level is added without a matching ghost.
 */
#include "race/ghost/GhostFiles.h"

#include "data/catalogue/CatalogueLoader.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "race/ghost/GhostJson.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace Pellam {
namespace {

namespace fs = std::filesystem;

GhostData TwoShots() {
    return GhostData({{16.5f, {1.25f, -2.0f, 0.5f}, {0.9238795f, 0.0f, 0.0f, 0.3826834f}},
                      {33.25f, {2.5f, -1.75f, 0.5f}, {1.0f, 0.0f, 0.0f, 0.0f}}});
}

// A private data and content folder for one test. The object's address in the name keeps fixtures
// that are alive together apart, and root must stay the first member because data and content are
// built from it.
struct TempDirs {
    fs::path root = fs::temp_directory_path() /
                    ("trailflip_ghosts_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::path data = root / "data";
    fs::path content = root / "content";
    TempDirs() {
        fs::create_directories(data);
        fs::create_directories(content / "ghosts" / "Mode2");
        // Tests here load damaged files on purpose, so log echo is off until the destructor turns
        // it on again.
        tf::Log::SetEcho(false);
    }
    ~TempDirs() {
        // The error_code form of remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code error;
        fs::remove_all(root, error);
        tf::Log::SetEcho(true);
    }
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the caller reads the file.
        std::ofstream(file) << text;
    }
};

TEST(GhostJson, WritesThePlainRecordFormAndReadsItBackExactly) {
    const GhostData ghost = TwoShots();
    const std::string text = GhostToJson(ghost);
    const auto json = nlohmann::json::parse(text);
    ASSERT_TRUE(json.at("ghostShots").is_array());
    const auto& first = json["ghostShots"][0];
    EXPECT_EQ(first.at("timeMark").get<float>(), 16.5f);
    EXPECT_EQ(first.at("posMark").at("x").get<float>(), 1.25f);
    EXPECT_EQ(first.at("rotMark").at("w").get<float>(), 0.9238795f);
    EXPECT_EQ(first.at("rotMark").at("z").get<float>(), 0.3826834f);
    // Exact sizes make an extra key in the written form fail the test too.
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(first["rotMark"].size(), 4u);

    const std::optional<GhostData> back = GhostFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, ghost) << "every float survives the text";
}

TEST(GhostJson, ANonFinitePoseIsWrittenAsZeroSoTheFileStaysJson) {
    // JSON has no NaN or infinity. Only the bad components become 0: x and z are replaced while y
    // keeps its 2.
    GhostData ghost({{1.0f,
                      {std::numeric_limits<float>::quiet_NaN(), 2.0f, std::numeric_limits<float>::infinity()},
                      {1, 0, 0, 0}}});
    const auto back = GhostFromJson(GhostToJson(ghost));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ghostShots[0].posMark, glm::vec3(0, 2, 0));
}

TEST(GhostJson, MissingKeysKeepANewShotsValues) {
    // The first shot gives only a time and the second only a y, so between them they show the
    // defaults: position 0, identity rotation, time 0.
    const auto ghost = GhostFromJson(R"({"ghostShots":[{"timeMark":5},{"posMark":{"y":2}}]})");
    ASSERT_TRUE(ghost);
    ASSERT_EQ(ghost->ghostShots.size(), 2u);
    EXPECT_EQ(ghost->ghostShots[0].posMark, glm::vec3(0.0f));
    EXPECT_EQ(ghost->ghostShots[0].rotMark, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(ghost->ghostShots[1].posMark, glm::vec3(0, 2, 0));
    EXPECT_EQ(ghost->ghostShots[1].timeMark, 0.0f);
    EXPECT_TRUE(GhostFromJson("{}")->ghostShots.empty());
}

TEST(GhostJson, RefusesDamagedTextsWithAReason) {
    // The texts go wrong at successive depths: empty, cut off, wrong root, wrong list type, wrong
    // shot type, then wrong types inside a shot. A null number is refused as well, not read as 0.
    for (const char* text :
         {"", "{\"ghostShots\":[{\"timeMark\":1}", "[1,2]", R"({"ghostShots":{}})", R"({"ghostShots":[3]})",
          R"({"ghostShots":[{"timeMark":"soon"}]})", R"({"ghostShots":[{"posMark":[1,2,3]}]})",
          R"({"ghostShots":[{"rotMark":{"w":null}}]})"}) {
        std::string error;
        EXPECT_FALSE(GhostFromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(GhostFiles, NamesOneFilePerLevelAndModeOneKeepsThePlainName) {
    EXPECT_EQ(GhostFileName(1, 3), "Level3.txt");
    EXPECT_EQ(GhostFileName(2, 3), "Mode2/Level3.txt");
    EXPECT_EQ(BuiltInGhostName(1, 12), "Ghost/Level12");
    // The built-in name begins with Ghost/ and has no extension, while its file lies under ghosts/
    // and ends in .txt.
    EXPECT_EQ(BuiltInGhostFile(BuiltInGhostName(2, 1)), "ghosts/Mode2/Level1.txt");
}

TEST(GhostFiles, TheSavedGhostComesBeforeTheBuiltInOneAndADamagedOneIsSkipped) {
    TempDirs dirs;
    const tf::Resources resources(dirs.content.string());
    GhostData builtIn({{1.0f, {9, 9, 0}, {1, 0, 0, 0}}});
    dirs.Write(dirs.content / "ghosts" / "Level3.txt", GhostToJson(builtIn));
    EXPECT_EQ(LoadLevelGhost(resources, dirs.data.string(), 1, 3), builtIn) << "no saved ghost yet";
    EXPECT_FALSE(LoadLevelGhost(resources, dirs.data.string(), 2, 3)) << "mode 2 has a level 3 of its own";

    ASSERT_TRUE(SaveGhost(dirs.data.string(), 1, 3, TwoShots()));
    EXPECT_TRUE(fs::is_regular_file(dirs.data / "Level3.txt"));
    EXPECT_EQ(LoadLevelGhost(resources, dirs.data.string(), 1, 3), TwoShots());

    // Overwrites the saved ghost with a cut-off text, so the loader has to fall back to the
    // content folder.
    dirs.Write(dirs.data / "Level3.txt", "{\"ghostShots\":[{\"timeMark\":");
    tf::LogCapture log;
    EXPECT_EQ(LoadLevelGhost(resources, dirs.data.string(), 1, 3), builtIn)
        << "damaged: logged, built-in used";
    EXPECT_TRUE(log.Contains("damaged ghost"));
    dirs.Write(dirs.content / "ghosts" / "Level3.txt", "not json");
    // With both files damaged there is nothing left to fall back to, and the result is empty.
    EXPECT_FALSE(LoadLevelGhost(resources, dirs.data.string(), 1, 3));

    EXPECT_FALSE(SaveGhost("", 1, 3, TwoShots())) << "no data directory: nothing is written";
}

TEST(GhostFiles, EveryCatalogueLevelHasABuiltInGhostFromStartToFinish) {
    const tf::Resources resources(std::string(TRAILFLIP_SOURCE_DIR) + "/content");
    const Catalogue catalogue = LoadCatalogue(resources);
    ASSERT_TRUE(catalogue.levelData);
    for (const LevelMode& mode : catalogue.levelData->Modes)
        for (const LevelModel& level : mode.levels) {
            // Ghosts are looked up by the IDs in the catalogue, not by position in the lists.
            const auto ghost = LoadBuiltInGhost(resources, mode.ID, level.ID);
            ASSERT_TRUE(ghost) << "mode " << mode.ID << " level " << level.ID << ": run tools/ghostgen";
            EXPECT_GT(ghost->ghostShots.size(), 10u);
            // The autopilot finishes near the par time; a ghost far off it is stale.
            EXPECT_NEAR(GhostSeconds(*ghost), static_cast<float>(level.BaseTime), 5.0f)
                << "mode " << mode.ID << " level " << level.ID;
        }
}

TEST(GhostFiles, TheSettingIsOnUntilSwitchedOff) {
    tf::Prefs prefs;
    // A setting that was never stored counts as on.
    EXPECT_TRUE(GhostsEnabled(prefs));
    SetGhostsEnabled(prefs, false);
    EXPECT_FALSE(GhostsEnabled(prefs));
    SetGhostsEnabled(prefs, true);
    EXPECT_TRUE(GhostsEnabled(prefs));
}

} // namespace
} // namespace Pellam
