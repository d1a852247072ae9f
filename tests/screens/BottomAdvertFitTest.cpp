// The screens keep clear of whichever advert sits along the bottom: the small banner or the
// native banner panel (the remote settings choose one), on a full screen and on one with a bottom
// inset; with neither on screen they reach down to the safe area.
#include "ads/AdsController.h"
#include "result/ScreenHarness.h"
#include "screens/adverts/AdNativePanel.h"
#include "services/LocalAdService.h"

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
};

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

} // namespace
} // namespace Pellam::test
