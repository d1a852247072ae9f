// Thumbnails without pixels: placeholders, cached by kind and ID, for missing templates too.
#include "garage/Thumbnails.h"

#include "GarageHarness.h"
#include "ui/Sprite.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

// Asks for one picture of each kind under the null renderer, then twice for an item whose template
// is missing, and expects the shared placeholder of the right kind and size each time.
TEST(Thumbnails, WithoutPixelsEveryPictureIsTheCachedPlaceholderOfItsKindsSize) {
    GarageHarness h(false);
    Thumbnails thumbs(h.engine);
    struct Case {
        std::shared_ptr<const tf::Sprite> sprite;
        ThumbKind kind;
        glm::vec2 size;
    };
    const Case cases[] = {{thumbs.Bike(*h.data->GetCar(1, 0)), ThumbKind::Bike, {512, 320}},
                          {thumbs.Item(*h.data->GetChar(2)), ThumbKind::Rider, {160, 160}},
                          {thumbs.Item(*h.data->GetHelmet(2)), ThumbKind::Helmet, {512, 512}},
                          {thumbs.Item(*h.data->GetWheel(3)), ThumbKind::Wheel, {512, 512}}};
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        ASSERT_NE(c.sprite->texture, nullptr);
        // The pointers are compared, so each picture must be the one shared placeholder, not an
        // equal copy.
        EXPECT_EQ(c.sprite, Thumbnails::Placeholder(c.kind));
        EXPECT_EQ(c.sprite->size(), c.size);
    }
    h.Step(1);
    EXPECT_EQ(h.engine.Find("ThumbnailStudio"), nullptr) << "the copies go at the end of the frame";

    CustomModel ghost(9);
    ghost.Type = CUSTOM_TYPE::HELMET;
    // No template has this name, so the lookup fails and logs the source.
    ghost.Source = "Helmets/Missing";
    // Capturing starts only now, so the line count below covers just the two requests for the
    // missing item.
    tf::LogCapture log;
    EXPECT_EQ(thumbs.Item(ghost), Thumbnails::Placeholder(ThumbKind::Helmet));
    EXPECT_TRUE(log.Contains("Helmets/Missing"));
    EXPECT_EQ(thumbs.Item(ghost), Thumbnails::Placeholder(ThumbKind::Helmet));
    EXPECT_EQ(log.Lines().size(), 1u) << "asked once, then cached";
}

} // namespace
} // namespace Pellam::test
