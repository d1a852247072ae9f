// The showroom: opening, state changes, bike loading and browsing with wrap-around.
#include "GarageHarness.h"
#include "garage/GarageCustomizeLists.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

using ::testing::ElementsAre;

/// Counts the scroll requests per list; has no tiles, so nothing glides.
struct ListSpy final : GarageCustomizeLists {
    // Indexed by the list number the controller passes; the tests below rely on 0 for bikes, 2 for
    // helmets and 3 for wheels.
    int asked[4] = {0, 0, 0, 0};
    tf::ScrollRect* ListView(int list) override {
        ++asked[list];
        return nullptr;
    }
    tf::Transform* ListContent(int) override { return nullptr; }
};

/// Four real lists of 100-wide tiles in a 300-wide view; tile i shows the entry with ID i + 1.
struct RealLists final : GarageCustomizeLists {
    explicit RealLists(tf::Engine& engine) {
        tf::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<tf::Canvas>();
        for (int k = 0; k < 4; ++k) {
            tf::SceneObject& viewObject = engine.CreateObject("List", &canvas);
            viewObject.AddComponent<tf::RectTransform>().SetSizeDelta({300, 100});
            views[k] = &viewObject.AddComponent<tf::ScrollRect>();
            views[k]->vertical = false;
            // With no inertia a list does not drift on by itself, so the position read after
            // stepping is the one the glide left.
            views[k]->inertia = false;
            views[k]->movementType = tf::MovementType::Clamped;
            tf::SceneObject& contentObject = engine.CreateObject("Content", &viewObject);
            auto& content = contentObject.AddComponent<tf::RectTransform>();
            content.SetAnchors({0, 0}, {0, 0});
            content.SetPivot({0, 0});
            // Content of 1000 in a view of 300 leaves 700 units to scroll, the divisor in the
            // expected positions below.
            content.SetSizeDelta({1000, 100});
            views[k]->content = &content;
            for (int i = 0; i < 10; ++i) {
                auto& tile = engine.CreateObject("Tile", &contentObject).AddComponent<tf::RectTransform>();
                tile.SetAnchors({0, 0}, {0, 0});
                tile.SetSizeDelta({100, 100});
                // The centres lie at 50 + 100 * i: tile 0 at 50, tile 5 at 550 and tile 9 at 950,
                // so ten tiles fill the content exactly.
                tile.SetAnchoredPosition({50.0f + 100.0f * static_cast<float>(i), 50});
            }
        }
    }
    tf::ScrollRect* ListView(int list) override { return views[list]; }
    tf::Transform* ListContent(int list) override { return &views[list]->content->transform(); }
    float At(int list) const { return views[list]->horizontalNormalizedPosition(); }

    tf::ScrollRect* views[4] = {};
};

class GarageControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Record();
        h.Step(1); // the controller starts and opens the garage
        // Opening the garage raises events of its own; dropping them lets each test list only what
        // it caused.
        h.events.clear();
    }
    std::string ShownBike() const { return h.garage->CarObject ? h.garage->CarObject->name() : ""; }

    GarageHarness h;
};

TEST(GarageOpen, ShowsTheEquippedBikeAndEntersTheBikeStateOnce) {
    GarageHarness h(false);
    h.data->player().currentCar = 3;
    h.data->GetCar(3, 0)->Unlock = true; // an equipped bike is one the player owns
    h.Build();
    h.Record();
    // Build only creates the controller, which opens the garage on the next frame. That gap lets
    // Record hook up before the first event.
    EXPECT_EQ(h.garage->currentState, CUSTOMIZE_SELECT::None);
    // The second frame gives a repeated entry into the state the chance to show up as extra events
    // below.
    h.Step(2);
    EXPECT_EQ(h.garage->currentState, CUSTOMIZE_SELECT::Car);
    ASSERT_NE(h.garage->CarObject, nullptr);
    EXPECT_EQ(h.garage->CarObject->name(), "MudHopper(Clone)");
    EXPECT_EQ(h.garage->CurrentCar, h.data->CurrentCar());
    EXPECT_EQ(h.garage->_player, &h.data->player());
    // InitGarage's own load, then the state change and its load of the same bike.
    EXPECT_THAT(h.events, ElementsAre("car 3", State(CUSTOMIZE_SELECT::Car), "car 3"));
}

TEST(GarageOpen, WithoutADataServiceTheGarageStaysEmptyAndSaysSo) {
    // A bare engine is used because the harness would start the data service.
    tf::Engine engine;
    tf::LogCapture log;
    auto& garage = engine.CreateObject("GarageController").AddComponent<GarageController>();
    // Instance is set as soon as the component is added, before any frame has run.
    EXPECT_EQ(GarageController::Instance, &garage);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(log.Contains("[GarageController] no data service"));
    // With no catalogue to read, both calls must return without loading, which leaves the bike and
    // its record null below.
    garage.NextCar();
    garage.ChangeState(CUSTOMIZE_SELECT::Char);
    EXPECT_EQ(garage.CarObject, nullptr);
    EXPECT_EQ(garage.GetCarActive(), nullptr);
    engine.Destroy(garage.gameObject());
    // Destroyed objects leave with the frame, so Instance is checked after one. A pointer left
    // behind would dangle into later tests.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(GarageController::Instance, nullptr);
}

TEST_F(GarageControllerTest, SameStateDoesNothingUnlessForced) {
    tf::SceneObject* shown = h.garage->CarObject;
    h.garage->ChangeState(CUSTOMIZE_SELECT::Car);
    EXPECT_TRUE(h.events.empty());
    h.garage->ChangeState(CUSTOMIZE_SELECT::Car, true);
    EXPECT_THAT(h.events, ElementsAre(State(CUSTOMIZE_SELECT::Car, true), "car 1"));
    EXPECT_EQ(h.garage->CarObject, shown);

    // A forced change after an unlock reloads the equipped item of that kind, not the preview.
    h.garage->ChangeState(CUSTOMIZE_SELECT::Helmet);
    // NextCar browses the kind of the current state, so here it previews helmet 2 while helmet 1
    // stays equipped.
    h.garage->NextCar();
    EXPECT_EQ(h.garage->CurrentHelmet->ID, 2);
    h.events.clear();
    h.garage->ChangeState(CUSTOMIZE_SELECT::Helmet, true);
    EXPECT_THAT(h.events, ElementsAre(State(CUSTOMIZE_SELECT::Helmet, true), Custom(CUSTOM_TYPE::HELMET, 1)));
    EXPECT_EQ(h.garage->CurrentHelmet->ID, 1);
}

TEST_F(GarageControllerTest, LockedBikeOnShowIsReplacedByTheEquippedOneOnTabSwitch) {
    h.garage->NextCar(); // bike 2 is locked
    h.Step(1);
    EXPECT_EQ(ShownBike(), "RidgeRunner(Clone)");
    h.events.clear();
    h.garage->ChangeState(CUSTOMIZE_SELECT::Char);
    // The order is part of the check: the state event first, then the equipped bike put back, then
    // the new tab's own item.
    EXPECT_THAT(h.events,
                ElementsAre(State(CUSTOMIZE_SELECT::Char), "car 1", Custom(CUSTOM_TYPE::CHARACTER, 1)));
    EXPECT_EQ(ShownBike(), "DirtSprout(Clone)");
    EXPECT_EQ(h.garage->CurrentCar->ID, 1);

    // An unlocked bike on show stays through a tab switch.
    h.data->GetCar(2, 0)->Unlock = true;
    h.garage->ChangeState(CUSTOMIZE_SELECT::Car);
    h.garage->NextCar();
    h.garage->ChangeState(CUSTOMIZE_SELECT::Wheel);
    EXPECT_EQ(ShownBike(), "RidgeRunner(Clone)");
}

TEST_F(GarageControllerTest, LoadingTheBikeOnShowKeepsItsObject) {
    ListSpy lists;
    h.garage->_uiGarageCustomize = &lists;
    tf::SceneObject* shown = h.garage->CarObject;
    h.garage->LoadCar(*h.data->GetCar(1, 0));
    h.Step(1);
    EXPECT_EQ(h.garage->CarObject, shown);
    EXPECT_FALSE(shown->IsDestroyed());
    EXPECT_THAT(h.events, ElementsAre("car 1"));
    // Loading the shown bike again still raises the event and asks for the scroll; only the
    // rebuilding is skipped.
    EXPECT_EQ(lists.asked[0], 1);

    h.garage->LoadCar(*h.data->GetCar(4, 0));
    // There is no step in between: LoadCar marks the old bike destroyed at once, and the object
    // can still be read until the frame ends.
    EXPECT_TRUE(shown->IsDestroyed());
    EXPECT_NE(h.garage->CarObject, shown);
    EXPECT_EQ(h.garage->CurrentCar->ID, 4);
    EXPECT_EQ(lists.asked[0], 2);
    // The lists die with the test body while the garage lives on in the fixture, so its pointer to
    // them is cleared first.
    h.garage->_uiGarageCustomize = nullptr;
}

TEST_F(GarageControllerTest, LoadCustomOutsideAnItemStateOnlyRaisesTheEvent) {
    ListSpy lists;
    h.garage->_uiGarageCustomize = &lists;
    CustomModel& helmet = *h.data->GetHelmet(3);
    h.garage->LoadCustom(helmet); // still in the bike state
    EXPECT_THAT(h.events, ElementsAre(Custom(CUSTOM_TYPE::HELMET, 3)));
    EXPECT_EQ(h.garage->CurrentHelmet->ID, 1);
    EXPECT_THAT(lists.asked, ElementsAre(0, 0, 0, 0));
    h.garage->ChangeState(CUSTOMIZE_SELECT::Helmet);
    h.garage->LoadCustom(helmet);
    // The controller keeps a pointer to the catalogue entry it was given, so identity is compared,
    // not just the ID.
    EXPECT_EQ(h.garage->CurrentHelmet, &helmet);
    EXPECT_EQ(lists.asked[2], 2); // the tab's own load, then this one
    h.garage->_uiGarageCustomize = nullptr;
}

TEST_F(GarageControllerTest, TheListOfTheKindOnShowGlidesToItsTile) {
    RealLists lists(h.engine);
    h.garage->_uiGarageCustomize = &lists;
    h.garage->LoadCar(*h.data->GetCar(6, 0)); // tile 5, centred at 550: (550 - 150) / (1000 - 300)
    // Half a second is 30 frames, within which the glide must have arrived.
    h.StepSeconds(0.5f);
    // Taking off half the view, 150, puts the tile in the middle: 400 of the 700 units, about
    // 0.571.
    EXPECT_NEAR(lists.At(0), 400.0f / 700.0f, 1e-3f);
    h.garage->ChangeState(CUSTOMIZE_SELECT::Wheel);
    h.garage->LoadCustom(*h.data->GetWheel(1)); // tile 0 sits at the start
    h.StepSeconds(0.5f);
    // Centring tile 0 would need (50 - 150) / 700, which is below zero, so the list stops at its
    // start.
    EXPECT_NEAR(lists.At(3), 0.0f, 1e-3f);
    h.garage->LoadCustom(*h.data->GetWheel(6));
    h.StepSeconds(0.5f);
    EXPECT_NEAR(lists.At(3), 400.0f / 700.0f, 1e-3f);
    EXPECT_NEAR(lists.At(0), 400.0f / 700.0f, 1e-3f) << "the bike list stays";
    h.garage->_uiGarageCustomize = nullptr;
}

TEST_F(GarageControllerTest, NextAndPreviousWrapAroundEachCatalogue) {
    struct Case {
        CUSTOMIZE_SELECT state;
        int total;
    };
    auto shownId = [&](CUSTOMIZE_SELECT state) {
        switch (state) {
        case CUSTOMIZE_SELECT::Car:
            return h.garage->CurrentCar->ID;
        case CUSTOMIZE_SELECT::Char:
            return h.garage->CurrentChar->ID;
        case CUSTOMIZE_SELECT::Helmet:
            return h.garage->CurrentHelmet->ID;
        // The wheel state falls through to here; the table below passes just the four item states.
        default:
            return h.garage->CurrentWheels->ID;
        }
    };
    for (const Case c :
         {Case{CUSTOMIZE_SELECT::Car, h.data->TotalCar()}, Case{CUSTOMIZE_SELECT::Char, h.data->TotalChar()},
          Case{CUSTOMIZE_SELECT::Helmet, h.data->TotalHelmet()},
          Case{CUSTOMIZE_SELECT::Wheel, h.data->TotalWheel()}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // With only two entries the one before ID 1 and the one after it would both be ID 2, and a
        // wrong direction would go unnoticed.
        ASSERT_GT(c.total, 2);
        // The change is forced because the garage is already in the bike state for the first case,
        // where a plain change would do nothing.
        h.garage->ChangeState(c.state, true); // the equipped entry, ID 1
        // IDs run from 1 to the total, so one step back from 1 gives the total, the next step
        // forward gives 1 again and another gives 2.
        h.garage->PreCar();
        EXPECT_EQ(shownId(c.state), c.total);
        h.garage->NextCar();
        EXPECT_EQ(shownId(c.state), 1);
        h.garage->NextCar();
        EXPECT_EQ(shownId(c.state), 2);
    }
    h.Step(1);
    h.garage->ChangeState(CUSTOMIZE_SELECT::Car);
    // Leaving the bike tab has put the equipped bike 1 back on show, so one step back reaches the
    // last of the catalogue.
    h.garage->PreCar();
    h.Step(1);
    EXPECT_EQ(ShownBike(), "TitanTrial(Clone)");
    // GetCarActive gives the catalogue record of the bike on show, not its scene object, and it
    // follows the preview although bike 1 is still equipped.
    EXPECT_EQ(h.garage->GetCarActive(), h.data->GetCar(h.data->TotalCar(), 0));

    h.garage->ChangeState(CUSTOMIZE_SELECT::None);
    // Cleared after the state change, whose own events would otherwise hide whether browsing
    // raised one. None has no catalogue to step through.
    h.events.clear();
    h.garage->NextCar();
    EXPECT_TRUE(h.events.empty());
}

} // namespace
} // namespace Pellam::test
