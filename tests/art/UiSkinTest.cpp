/*
 * Checks the drawn UI sprites by reading single pixels and comparing whole images. Each UiSkin
 * test makes its own skin, asks it for images or sprites, and looks up positions with PixelAt,
 * counting y from the bottom. A table of probes covers solid and clear places, while other tests
 * compare pairs such as pressed and released buttons or mirrored arrows. The last test draws
 * straight onto an SdfCanvas one pixel high, small enough to work out each value by hand.
 */
#include "art/UiSkin.h"

#include "art/SdfCanvas.h"

#include <gtest/gtest.h>

namespace Pellam {
namespace {

// Rows follow one another with four bytes per pixel: in an image 8 wide, x 2, y 1 starts at byte
// (1 * 8 + 2) * 4 = 40. There is no range check, so the position must lie inside the image.
// Returning ints lets callers add and subtract channels without wrapping.
glm::ivec4 PixelAt(const tf::ImageData& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

struct Probe {
    UiSprite sprite;
    int x, y; ///< pixels from the bottom-left corner
    // Picks the limit: true needs an alpha of at least 200, false at most 16. Anything from 17 to
    // 199 fails either way.
    bool opaque;
    const char* where;
};

// Known places: the middle of each shape is solid (the touch controls a little see-through) and its
// corners are clear.
constexpr Probe kProbes[] = {
    {UiSprite::Panel, 48, 48, true, "middle"},
    {UiSprite::Panel, 1, 94, false, "top-left corner, outside the rounding"},
    {UiSprite::Panel, 48, 86, true, "top edge"},
    {UiSprite::ButtonUp, 48, 50, true, "face"},
    {UiSprite::ButtonUp, 1, 94, false, "corner"},
    {UiSprite::Coin, 32, 32, true, "middle"},
    {UiSprite::Coin, 2, 2, false, "corner"},
    {UiSprite::Coin, 32, 60, true, "rim"},
    {UiSprite::StarFilled, 32, 30, true, "middle"},
    {UiSprite::StarFilled, 32, 56, true, "top tip"},
    {UiSprite::StarFilled, 10, 52, false, "between the upper tips"},
    {UiSprite::StarEmpty, 32, 30, true, "middle"},
    {UiSprite::Lock, 32, 22, true, "body"},
    {UiSprite::Lock, 32, 38, false, "inside the shackle"},
    {UiSprite::Lock, 20, 44, true, "shackle"},
    {UiSprite::Video, 32, 32, true, "play mark"},
    {UiSprite::Video, 1, 62, false, "corner"},
    {UiSprite::Card, 30, 30, true, "front card"},
    {UiSprite::ArrowRight, 41, 32, true, "tip"},
    {UiSprite::ArrowRight, 20, 32, false, "inside the chevron"},
    {UiSprite::ArrowLeft, 22, 32, true, "tip"},
    {UiSprite::Pause, 22, 32, true, "left bar"},
    {UiSprite::Pause, 32, 32, false, "between the bars"},
    {UiSprite::Throttle, 64, 64, true, "middle"},
    {UiSprite::Throttle, 2, 2, false, "corner"},
    {UiSprite::Brake, 64, 64, true, "middle"},
    {UiSprite::LeanBack, 64, 64, true, "button face"},
    {UiSprite::LeanForward, 2, 125, false, "corner"},
};

TEST(UiSkin, SpritesHaveTheirSizesAndSolidAndClearPlaces) {
    UiSkin skin;
    // Casting the index relies on the sprite values running from 0 to kUiSpriteCount - 1 without
    // gaps.
    for (std::size_t i = 0; i < kUiSpriteCount; ++i) {
        const auto sprite = static_cast<UiSprite>(i);
        // The reference stays usable only because the skin keeps the image after the returned
        // pointer is gone.
        const tf::ImageData& image = *skin.Image(sprite);
        EXPECT_EQ(glm::ivec2(image.width, image.height), InfoOf(sprite).size) << InfoOf(sprite).name;
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
    }
    for (const Probe& probe : kProbes) {
        const glm::ivec4 pixel = PixelAt(*skin.Image(probe.sprite), probe.x, probe.y);
        if (probe.opaque)
            EXPECT_GE(pixel.a, 200) << InfoOf(probe.sprite).name << " " << probe.where;
        else
            EXPECT_LE(pixel.a, 16) << InfoOf(probe.sprite).name << " " << probe.where;
    }
}

TEST(UiSkin, EdgesAreAntiAliased) {
    UiSkin skin;
    for (UiSprite sprite : {UiSprite::Coin, UiSprite::StarFilled, UiSprite::Lock, UiSprite::Throttle}) {
        const tf::ImageData& image = *skin.Image(sprite);
        int partial = 0;
        // Starts at 3 and steps by 4 to visit alpha bytes only. Each comparison adds 0 or 1, so
        // the sum counts the pixels that are neither clear nor solid.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4)
            partial += image.rgba[i] > 20 && image.rgba[i] < 235;
        // Scales with the sprite: at 64 wide, at least 33 soft pixels are needed, which a
        // hard-edged shape would not have.
        EXPECT_GT(partial, image.width / 2) << InfoOf(sprite).name;
    }
}

TEST(UiSkin, MirroredPairsAreExactMirrors) {
    UiSkin skin;
    // Compares all bytes, so even a rounding difference of one between the two sides fails.
    EXPECT_EQ(skin.Image(UiSprite::ArrowLeft)->rgba, MirrorX(*skin.Image(UiSprite::ArrowRight)).rgba);
    EXPECT_EQ(skin.Image(UiSprite::LeanForward)->rgba, MirrorX(*skin.Image(UiSprite::LeanBack)).rgba);
    EXPECT_NE(skin.Image(UiSprite::LeanBack)->rgba, skin.Image(UiSprite::LeanForward)->rgba)
        << "the turn arrow is not symmetric";
}

TEST(UiSkin, PressedButtonIsDarkerAndLower) {
    UiSkin skin;
    const tf::ImageData& up = *skin.Image(UiSprite::ButtonUp);
    const tf::ImageData& down = *skin.Image(UiSprite::ButtonPressed);
    // Both buttons are sampled at the same point, so the sum of the three colour channels serves
    // as brightness.
    const glm::ivec4 a = PixelAt(up, 48, 48), b = PixelAt(down, 48, 48);
    EXPECT_LT(b.r + b.g + b.b, a.r + a.g + a.b);
    // The top edge of the face moves down when pressed.
    auto topOfFace = [](const tf::ImageData& image) {
        // Walks down column 48 from the top row to the first nearly solid pixel, skipping soft
        // edges. The y > 0 test ends the walk at row 0 when the column has no such pixel.
        int y = image.height - 1;
        while (y > 0 && PixelAt(image, 48, y).a < 250)
            --y;
        return y;
    };
    EXPECT_LT(topOfFace(down), topOfFace(up));
}

TEST(UiSkin, FilledAndEmptyStarsDiffer) {
    UiSkin skin;
    const glm::ivec4 filled = PixelAt(*skin.Image(UiSprite::StarFilled), 32, 30);
    const glm::ivec4 empty = PixelAt(*skin.Image(UiSprite::StarEmpty), 32, 30);
    EXPECT_GT(filled.r, 200);
    // Red far above blue reads as gold: (240, 180, 60) gives 180 and would pass. A grey has nearly
    // equal channels.
    EXPECT_GT(filled.r - filled.b, 120) << "gold";
    EXPECT_LT(std::abs(empty.r - empty.b), 40) << "grey";
}

TEST(UiSkin, CachesImagesAndSlicesFramesOnly) {
    UiSkin skin;
    // Compares addresses, not contents: a second request must return the same object, and the
    // sprite's texture must be the skin's own image and not a copy.
    EXPECT_EQ(skin.Image(UiSprite::Coin).get(), skin.Image(UiSprite::Coin).get());
    EXPECT_EQ(skin.Sprite(UiSprite::Coin).get(), skin.Sprite(UiSprite::Coin).get());
    EXPECT_EQ(skin.Sprite(UiSprite::Coin)->texture.get(), skin.Image(UiSprite::Coin).get());
    EXPECT_EQ(skin.Sprite(UiSprite::Coin)->border, glm::vec4(0.0f));
    EXPECT_EQ(skin.Sprite(UiSprite::Panel)->name, "Panel");
    const glm::vec4 border = skin.Sprite(UiSprite::ButtonUp)->border;
    EXPECT_GT(border.x, 0);
    // The borders on both sides together must be narrower than the sprite, or no middle column
    // would be left to stretch.
    EXPECT_LT(border.x + border.z, InfoOf(UiSprite::ButtonUp).size.x) << "the middle stretches";
}

TEST(SdfCanvas, CoverageFollowsDistanceAndCompositesOver) {
    SdfCanvas canvas(8, 1);
    canvas.Fill(sdf::RoundedBox({4, 0.5f}, {2, 5}, 0), {1, 0, 0, 1}); // covers x 2..6
    // Centre 6 and half-width 1 cover x 5..7, so pixel 3 is red only, pixel 5 lies under both
    // boxes and pixel 6 is blue only.
    canvas.Fill(sdf::RoundedBox({6, 0.5f}, {1, 5}, 0), {0, 0, 1, 0.5f});
    const tf::ImageData image = canvas.ToImage();
    EXPECT_EQ(PixelAt(image, 0, 0).a, 0);
    EXPECT_EQ(PixelAt(image, 3, 0), glm::ivec4(255, 0, 0, 255));
    // Half of 255 is 127.5 and rounds to 128. Alpha stays full: 0.5 from the blue plus half of the
    // red's 1.
    EXPECT_EQ(PixelAt(image, 5, 0), glm::ivec4(128, 0, 128, 255)) << "half blue over red";
    // Colour is stored without being multiplied by alpha, so blue stays 255 and only alpha halves.
    EXPECT_EQ(PixelAt(image, 6, 0), glm::ivec4(0, 0, 255, 128)) << "half blue over nothing keeps its colour";
}

} // namespace
} // namespace Pellam
