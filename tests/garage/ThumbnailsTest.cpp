// Thumbnails without pixels: placeholders, cached by kind and ID, for missing templates too.
#include "garage/Thumbnails.h"

#include "GarageHarness.h"
#include "ui/Sprite.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

TEST(Thumbnails, WithoutPixelsEveryPictureIsTheCachedPlaceholder) {
    GarageHarness h(false);
    Thumbnails thumbs(h.engine);
    const auto bike = thumbs.Bike(*h.data->GetCar(1, 0));
    ASSERT_NE(bike, nullptr);
    ASSERT_NE(bike->texture, nullptr);
    EXPECT_GT(bike->size().x, 0.0f);
    EXPECT_EQ(bike, Thumbnails::Placeholder());
    EXPECT_EQ(thumbs.Item(*h.data->GetHelmet(2)), Thumbnails::Placeholder());
    h.Step(1);
    EXPECT_EQ(h.engine.Find("ThumbnailStudio"), nullptr) << "the copies go at the end of the frame";

    CustomModel ghost(9);
    ghost.Type = CUSTOM_TYPE::HELMET;
    ghost.Source = "Helmets/Missing";
    tf::LogCapture log;
    EXPECT_EQ(thumbs.Item(ghost), Thumbnails::Placeholder());
    EXPECT_TRUE(log.Contains("Helmets/Missing"));
    EXPECT_EQ(thumbs.Item(ghost), Thumbnails::Placeholder());
    EXPECT_EQ(log.Lines().size(), 1u) << "asked once, then cached";
}

} // namespace
} // namespace Pellam::test
