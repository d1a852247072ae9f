// The gates' opening advert on the main canvas with the local advert network, per screen shape:
// the medium rectangle on the age and language gates and the native card on the language gate. The
// window steps aside for it, so it never covers a control, the countdown or a tile; where there is
// no room it stays hidden and says so. Hiding the gate hides the rectangle.
#include "ads/AdsController.h"
#include "ads/AsideLayout.h"
#include "boot/RouteController.h"
#include "boot/UILanguage.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/gates/UISelectAge.h"
#include "screens/result/ScreenHarness.h"
#include "services/LocalAdService.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace Pellam::test {
namespace {

// Shows the age and language gates at several screen shapes with a local advert network, and
// compares the advert's frame with the gates' controls and words in screen pixels. A test sets the
// screen size, loads the advert, shows a gate and lets simulated time pass before it measures. The
// fixture owns the network, while the controller lives on an engine object and borrows the
// network, so the destructor must unload the scenes before the network goes. Hiding the gate at
// the end of a loop round matters too, as the next shape starts from a hidden gate and a window
// back in the middle.
struct Shape {
    const char* name;
    int width, height;
    bool room; ///< the gates' windows fit beside the rectangle at this shape
};

// The first shape is also used alone by the test with two gates. The square one is the single
// shape without room, so it alone exercises the hidden rectangle and its log line.
constexpr Shape kShapes[] = {{"16:9", 1280, 720, true},
                             {"19.5:9", 2340, 1080, true},
                             {"4:3", 1024, 768, true},
                             {"1:1", 1080, 1080, false}};

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 to 100
// and one starting at x 100 give 100 < 100, which is false.
bool Overlap(const tf::Rect& a, const tf::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class GateAdvertTest : public ScreenHarness {
protected:
    // The engine belongs to the base class, so it is already built when its main thread and app
    // are passed here.
    tf::LocalAdService network{engine.mainThread(), {{}, {}, &engine.app()}};
    AdsController* ads = nullptr;
    tf::LogCapture log;

    GateAdvertTest() {
        engine.AddSystem(network);
        ads = &engine.CreateObject("AdsController").AddComponent<AdsController>();
        ads->SetServices(&network, nullptr);
        // Must stay well above the seconds a test waits, or the gate would close itself before it
        // is measured.
        player().remoteConfig.TimeAutoCloseAge = 60; // the gates stay up while they are looked at
        Frame();
    }
    ~GateAdvertTest() override {
        // Derived members die before the base's engine, so the scenes and then the system
        // registration have to go here, while the network still exists.
        engine.scenes().UnloadAll();
        engine.RemoveSystem(network);
    }
    void Screen(const Shape& shape) {
        engine.app().screenWidth = shape.width;
        engine.app().screenHeight = shape.height;
        // One frame at the new size, so the canvas has taken it up before a gate is shown.
        Frame();
    }
    // The advert frame counts y from the top and the interface counts it from the bottom, so y is
    // flipped: on a 720 high screen a frame at y 100 with height 250 starts at 720 - 100 - 250 =
    // 370. Call it only while the rectangle has a frame, as the result is dereferenced directly.
    tf::Rect RectangleFrame() {
        const tf::AdFrame f = *ads->MrecFrame("mrec_open");
        return {static_cast<float>(f.x), static_cast<float>(engine.app().screenHeight - f.y - f.height),
                static_cast<float>(f.width), static_cast<float>(f.height)};
    }
    static tf::Rect RectOf(const tf::SceneObject& object) {
        return object.GetComponent<tf::RectTransform>()->WorldRect();
    }
    /// Names of the shown controls and words under `root` that `frame` covers, or that leave the screen.
    std::string Covered(tf::Transform& root, const tf::Rect& frame, const std::vector<std::string>& words) {
        std::string found;
        const tf::Rect screen{0, 0, static_cast<float>(engine.app().screenWidth),
                              static_cast<float>(engine.app().screenHeight)};
        auto check = [&](tf::SceneObject& object) {
            const tf::Rect rect = RectOf(object);
            // One object can be reported twice, as covered and as off screen. An empty result
            // string means that nothing was found.
            if (Overlap(rect, frame)) found += object.name() + " covered; ";
            // Half a pixel is allowed for rounding: on a 1280 wide screen a right edge at 1280.4
            // passes and one at 1280.6 is reported.
            if (rect.x < screen.x - 0.5f || rect.y < -0.5f || rect.x + rect.width > screen.width + 0.5f ||
                rect.y + rect.height > screen.height + 0.5f)
                found += object.name() + " off screen; ";
        };
        // Buttons inside the native card are skipped, since the card's own frame would otherwise
        // count as covering them.
        for (tf::Button* button : root.gameObject().GetComponentsInChildren<tf::Button>())
            if (button->isActiveAndEnabled() && !IsAdvert(button->gameObject())) check(button->gameObject());
        // A name that is not found adds nothing, so this list cannot prove that a word is shown.
        for (const std::string& name : words)
            if (tf::SceneObject* object = Find(name, &root)) check(*object);
        return found;
    }
    bool IsAdvert(tf::SceneObject& object) {
        // The walk starts at the object itself, so the card's root counts as advert as well as
        // everything below it.
        for (tf::Transform* at = &object.transform(); at; at = at->parent())
            if (at->gameObject().name() == "NativeOpen") return true;
        return false;
    }
};

TEST_F(GateAdvertTest, TheAgeGateKeepsItsRectangleOffEveryControlOrHidesIt) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Screen(shape);
        ads->LoadMrecOpen(true);
        UIManager::Instance->ShowPopup<UISelectAge>();
        Seconds(1.5f); // loaded, the entry over, the window aside
        UISelectAge& age = *UIManager::Instance->GetUI<UISelectAge>();
        tf::Transform& root = age.transform();
        age.SetAge(-1);
        age.SetAge(-1);
        Seconds(player().remoteConfig.TimeShowCloseAge + 0.5f); // the confirm button is out
        // The coverage check skips buttons that are not active, so without this assertion it could
        // pass with the confirm button missing.
        ASSERT_TRUE(age.btnDone->activeInHierarchy());
        EXPECT_EQ(ads->MrecVisible("mrec_open"), shape.room);
        if (shape.room) {
            EXPECT_EQ(Covered(root, RectangleFrame(), {"Age", "AutoClose", "Years", "Title"}), "");
            EXPECT_TRUE(age.gameObject().GetComponent<AsideLayout>()->Aside());
        } else {
            EXPECT_TRUE(log.Contains("[AdsController] no room for mrec_open on UISelectAge: hidden"));
            EXPECT_FALSE(age.gameObject().GetComponent<AsideLayout>()->Aside())
                << "the window back in the middle";
        }
        UIManager::Instance->HidePopup<UISelectAge>();
        Seconds(0.5f);
        EXPECT_FALSE(ads->MrecVisible("mrec_open")) << "the rectangle goes with the gate";
        // The same gate object is shown again for the next shape, so the window must have let go
        // of its aside place.
        EXPECT_FALSE(age.gameObject().GetComponent<AsideLayout>()->Aside());
    }
}

TEST_F(GateAdvertTest, TheLanguageGateMakesRoomForItsRectangleOrHidesIt) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Screen(shape);
        ads->LoadMrecOpen(true);
        UIManager::Instance->ShowPopup<UILanguage>();
        Seconds(1.5f);
        UILanguage& gate = *UIManager::Instance->GetUI<UILanguage>();
        // A choice is what brings the confirm button. It also takes the countdown line away, which
        // is why the words checked below hold the title alone.
        gate.OnSelectLanguage(2);
        Seconds(player().remoteConfig.TimeShowCloseAge + 0.5f);
        ASSERT_TRUE(gate.btnDone->activeInHierarchy());
        EXPECT_EQ(ads->MrecVisible("mrec_open"), shape.room);
        if (shape.room)
            EXPECT_EQ(Covered(gate.transform(), RectangleFrame(), {"Title"}), "");
        else
            EXPECT_TRUE(log.Contains("[AdsController] no room for mrec_open on UILanguage: hidden"));
        EXPECT_FALSE(gate.adNativePanel->gameObject().activeSelf()) << "the rectangle, not the native card";
        UIManager::Instance->HidePopup<UILanguage>();
        Seconds(0.5f);
        EXPECT_FALSE(ads->MrecVisible("mrec_open"));
        EXPECT_EQ(gate.Tile(0)->GetComponent<tf::RectTransform>()->sizeDelta().y, 150)
            << "the tiles back in their three columns";
    }
}

TEST_F(GateAdvertTest, TheGateSlidingOutLeavesTheRectangleToTheGateThatCame) {
    Screen(kShapes[0]);
    ads->LoadMrecOpen(true);
    UIManager::Instance->ShowPopup<UILanguage>();
    Seconds(1.5f);
    ASSERT_TRUE(ads->MrecVisible("mrec_open"));
    // Both gates use the same rectangle. The one leaving must not hide it on its way out, because
    // the one arriving already needs it.
    UIManager::Instance->ShowPopup<UISelectAge>(); // the language gate slides out under it
    Seconds(1.5f);
    // Proves that the first gate has finished hiding, so the rectangle seen next has outlived that
    // step.
    EXPECT_FALSE(UIManager::Instance->GetUI<UILanguage>()->gameObject().activeSelf());
    EXPECT_TRUE(ads->MrecVisible("mrec_open"));
    UIManager::Instance->HidePopup<UISelectAge>();
    Seconds(0.5f);
    EXPECT_FALSE(ads->MrecVisible("mrec_open"));
}

TEST_F(GateAdvertTest, WithoutUseMrecLanguageTheLanguageGateShowsTheNativeCardBesideItsTiles) {
    auto& router = engine.CreateObject("Router").AddComponent<RouteController>();
    // The router is disabled before a frame passes and is handed to nobody; it is here for its
    // flag.
    router.SetEnabled(false);
    router.UseMrecLanguage = false;
    // Both adverts are loaded, so a missing rectangle comes from the flag and not from an advert
    // that was never there.
    ads->LoadMrecOpen(true);
    ads->LoadNativeFirstOpen(true);
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Screen(shape);
        UIManager::Instance->ShowPopup<UILanguage>();
        Seconds(1.5f);
        UILanguage& gate = *UIManager::Instance->GetUI<UILanguage>();
        EXPECT_FALSE(ads->MrecVisible("mrec_open")) << "no rectangle on this gate";
        // Expected at every shape, the square one included, so the room flag plays no part in this
        // test.
        ASSERT_TRUE(gate.adNativePanel->gameObject().activeInHierarchy()) << "the native card is in";
        EXPECT_FALSE(gate.adNativePanel->adHeadline->text.empty());
        // The frame is the card's own rectangle. No language was chosen, so the countdown line is
        // still up and is checked too.
        EXPECT_EQ(Covered(gate.transform(), RectOf(gate.adNativePanel->gameObject()), {"AutoClose", "Title"}),
                  "");
        UIManager::Instance->HidePopup<UILanguage>();
        Seconds(0.5f);
    }
}

} // namespace
} // namespace Pellam::test
