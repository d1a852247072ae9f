/*
 * Checks that images survive a trip through a PNG file byte for byte, and that unusable input
 * gives an empty or false result plus a log line.
 */
#include "render/ImageFile.h"

#include "ExampleScene.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

TEST(ImageFileTest, PngRoundTripKeepsRowsBottomUpAndAlpha) {
    auto image = TwoToneImage(4, 6, {10, 20, 30, 40}, {200, 150, 100, 255});
    const std::string path = ::testing::TempDir() + "render-roundtrip.png";
    ASSERT_TRUE(WritePng(path, *image));
    const auto loaded = LoadImageFile(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 4);
    EXPECT_EQ(loaded->height, 6);
    EXPECT_EQ(loaded->rgba, image->rgba);

    // This write replaces the first file, so the load below sees the opaque version.
    ASSERT_TRUE(WritePng(path, *image, true));
    EXPECT_EQ(LoadImageFile(path)->rgba[3], 255) << "opaque writes drop alpha";
}

TEST(ImageFileTest, BadInputIsLoggedAndRefused) {
    LogCapture log;
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(DecodeImage(garbage).has_value());
    EXPECT_FALSE(DecodeImage({}).has_value());
    EXPECT_FALSE(LoadImageFile(::testing::TempDir() + "no-such-image.png").has_value());
    ImageData malformed;
    malformed.width = 2;
    malformed.height = 2;
    // Two by two pixels at four bytes each need 16 bytes, so 3 contradict the stated size.
    malformed.rgba.resize(3);
    EXPECT_FALSE(WritePng(::testing::TempDir() + "malformed.png", malformed));
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", *TwoToneImage(2, 2, {}, {})));
    // One line for each refusal above: two decodes, one load and two writes.
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(log.Contains("[Render]"));
}

} // namespace
} // namespace tf::test
