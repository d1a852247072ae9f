/*
 * Checks how Resources resolves names against real files in a temporary folder. Names are looked
 * up below the content root, paths leading out of it give nullopt, and a mount ties one content
 * name to a file elsewhere.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tf {
namespace {

// Content paths stay inside the content folder; a file the player names is mounted explicitly.
TEST(ResourcesTest, MountedFileReadsFromOutsideWhileContentPathsCannotLeave) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / "resources_mount";
    fs::create_directories(root / "content" / "levels");
    std::ofstream(root / "content" / "levels" / "Own.json") << "own";
    std::ofstream(root / "outside.json") << "outside";

    Resources resources((root / "content").string());
    // The name has no extension, yet it finds Own.json.
    EXPECT_EQ(resources.LoadText("levels/Own"), "own");
    EXPECT_EQ(resources.LoadText("../outside.json"), std::nullopt);
    EXPECT_EQ(resources.LoadText((root / "outside.json").string()), std::nullopt);

    resources.MountFile("levels/Player.json", (root / "outside.json").string());
    EXPECT_EQ(resources.LoadText("levels/Player.json"), "outside");
    EXPECT_EQ(resources.LoadText("levels/Own"), "own");
    // Mounting a missing file shows up at load time, as nullopt.
    resources.MountFile("levels/Gone.json", (root / "no_such.json").string());
    EXPECT_EQ(resources.LoadText("levels/Gone.json"), std::nullopt);
    // Failed EXPECT checks don't end the test, so this cleanup still runs after them.
    fs::remove_all(root);
}

} // namespace
} // namespace tf
