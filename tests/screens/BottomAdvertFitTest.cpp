// The screens keep clear of whichever advert sits along the bottom: the small banner or the
// native banner panel (the remote settings choose one), on a full screen and on one with a bottom
// inset; with neither on screen they reach down to the safe area. A window taller than the room
// left is drawn smaller inside it, and the menu's medium rectangle never lands on the banner, nor
// on what a screen shows (the spin screen's wheel, window and texts).
#include "ads/AdsController.h"
#include "result/ScreenHarness.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/menu/UISetting.h"
#include "screens/rewards/UIGacha.h"
#include "screens/widgets/WindowFit.h"
#include "services/LocalAdService.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace Pellam::test {
namespace {

enum class Bottom { None, SmallBanner, NativeBanner, NativeBannerSwitchedOff };

class BottomAdvertFitTest : public ScreenHarness {
protected:
    tf::LocalAdService network{engine.mainThread(), {{}, {}, &engine.app()}};
    AdsController* ads = nullptr;

    BottomAdvertFitTest() {
        engine.AddSystem(network);
        ads = &engine.CreateObject("AdsController").AddComponent<AdsController>();
        ads->SetServices(&network, nullptr);
        Frame();
    }
    ~BottomAdvertFitTest() override {
        engine.scenes().UnloadAll();
        engine.RemoveSystem(network);
    }
    float ScreensBottom() { return canvas.popups->GetComponent<tf::RectTransform>()->WorldRect().y; }
    void Screen(int width, int height) {
        engine.app().screenWidth = width;
        engine.app().screenHeight = height;
        Frame();
    }
    /// The small banner along the bottom, loaded and shown; where its top is (pixels).
    float SmallBannerShown() {
        ads->LoadSmallBanner();
        ads->ShowSmallBanner();
        Seconds(1.5f);
        const std::optional<tf::Rect> strip = ads->BottomAdvertRect();
        return strip ? strip->y + strip->height : 0;
    }
};

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1280, 720}, {"19.5:9", 2340, 1080}, {"4:3", 1024, 768}};

bool Overlap(const tf::Rect& a, const tf::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(BottomAdvertFitTest, TheScreensStandOnWhicheverBottomAdvertShows) {
    struct Case {
        const char* name;
        Bottom bottom;
        float inset; ///< the safe area's bottom, pixels
    };
    const Case cases[] = {{"nothing", Bottom::None, 0},
                          {"small banner", Bottom::SmallBanner, 0},
                          {"native banner", Bottom::NativeBanner, 0},
                          {"native banner over an inset", Bottom::NativeBanner, 40},
                          {"native banner switched off", Bottom::NativeBannerSwitchedOff, 0}};
    engine.app().screenWidth = 1280;
    engine.app().screenHeight = 720;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.app().safeArea = c.inset > 0 ? tf::SafeArea{0, c.inset, 1280, 720 - c.inset} : tf::SafeArea{};
        player().remoteConfig.UseAdmobBanner = c.bottom != Bottom::NativeBannerSwitchedOff;
        ads->HideSmallBanner();
        canvas.nativeBanner->gameObject().SetActive(false);
        if (c.bottom == Bottom::SmallBanner) {
            ads->LoadSmallBanner();
            ads->ShowSmallBanner();
        } else if (c.bottom != Bottom::None) {
            canvas.nativeBanner->Show();
            ads->RequestNativeDefault(canvas.nativeBanner);
        }
        Seconds(1.5f); // loaded and laid out
        float advertTop = c.inset;
        if (c.bottom == Bottom::SmallBanner) {
            const tf::AdFrame frame = *network.BannerFrame(ads->BannerOf("small_banner"));
            advertTop = static_cast<float>(720 - frame.y);
        } else if (c.bottom == Bottom::NativeBanner) {
            ASSERT_TRUE(canvas.nativeBanner->gameObject().activeInHierarchy());
            const tf::Rect strip = canvas.nativeBanner->footprint->WorldRect();
            advertTop = strip.y + strip.height;
            EXPECT_GT(strip.height, 50);
        }
        EXPECT_NEAR(ScreensBottom(), advertTop, 1.0f) << "the screens start where the advert ends";
    }
}

TEST_F(BottomAdvertFitTest, AWindowTallerThanTheRoomAboveTheBannerIsDrawnSmallerInsideIt) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Screen(shape.width, shape.height);
        const float bannerTop = SmallBannerShown();
        ASSERT_GT(bannerTop, 0);
        UIManager::Instance->ShowPopup<UISetting>(); // the tallest window of the game
        Seconds(1.0f);
        tf::SceneObject* panel = Find("Panel", &UIManager::Instance->GetUI<UISetting>()->transform());
        ASSERT_NE(panel, nullptr);
        const tf::Rect window = panel->GetComponent<tf::RectTransform>()->WorldRect();
        EXPECT_GE(window.y, bannerTop - 0.5f) << "above the banner";
        EXPECT_LE(window.y + window.height, static_cast<float>(shape.height) + 0.5f) << "under the top";
        UIManager::Instance->HidePopup<UISetting>();
        Seconds(0.5f);
        ads->HideSmallBanner();
    }
}

TEST(WindowFitTest, AWindowShrinksOnlyAsFarAsItsRoomNeeds) {
    struct Case {
        glm::vec2 room, size, position;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, {1400, 1000}, {0, 0}, 1.0f},         // fits with its margin
        {{1920, 924}, {1400, 1000}, {0, 0}, 0.9f},          // the banner took 156 units
        {{1200, 1080}, {1400, 600}, {0, 0}, 1176 / 1400.f}, // too wide
        {{1920, 1000}, {600, 800}, {0, 100}, 0.97f},        // off centre: the near edge decides
        {{1920, 10}, {600, 800}, {0, 0}, 1.0f},             // no room at all: left as it is
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WindowFit::FitScale(c.room, c.size, c.position, 12), c.scale, 1e-4f)
            << c.room.x << "x" << c.room.y << " " << c.size.x << "x" << c.size.y;
}

TEST_F(BottomAdvertFitTest, TheSpinScreensRectangleKeepsOffTheWheelItsWindowItsTextsAndTheBanner) {
    tf::LogCapture log;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Screen(shape.width, shape.height);
        SmallBannerShown();
        ads->LoadMrecDefault(true);
        UIManager::Instance->ShowPopup<UIGacha>();
        Seconds(2.0f); // loaded, the entry over, every place tried
        tf::Transform& screen = UIManager::Instance->GetUI<UIGacha>()->transform();
        if (const std::optional<tf::AdFrame> f = ads->MrecFrame("mrec_default")) {
            const tf::Rect frame = AdFrameOnCanvas(*f, shape.height);
            EXPECT_FALSE(Overlap(frame, *ads->BottomAdvertRect())) << "on the banner";
            for (const char* name : {"Wheel", "Panel"})
                EXPECT_FALSE(
                    Overlap(frame, Find(name, &screen)->GetComponent<tf::RectTransform>()->WorldRect()))
                    << name;
            for (const tf::Text* text : screen.gameObject().GetComponentsInChildren<tf::Text>())
                if (text->isActiveAndEnabled() && !text->text.empty()) {
                    EXPECT_FALSE(
                        Overlap(frame, text->gameObject().GetComponent<tf::RectTransform>()->WorldRect()))
                        << text->text;
                }
        } else {
            EXPECT_TRUE(log.Contains("[AdsController] no room for mrec_default on UIGacha: hidden"));
        }
        UIManager::Instance->HidePopup<UIGacha>();
        Seconds(0.5f);
        ads->HideSmallBanner();
    }
}

} // namespace
} // namespace Pellam::test
