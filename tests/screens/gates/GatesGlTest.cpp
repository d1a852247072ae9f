// The consent form (first page, options, privacy options), the age gate, the rating prompt with the
// review card and the update prompt drawn by the GL renderer (under a private Xvfb when DISPLAY is
// unset) at a phone's 16:9 and a tablet's 4:3. The pictures go to gates-preview/ in the build
// folder; the checks catch a form that draws only its backdrop or leaves the window.
#include "../result/ScreenPictures.h"
#include "ads/AdsController.h"
#include "ads/HouseBannerStage.h"
#include "boot/RouteController.h"
#include "boot/UILanguage.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/gates/ConsentFormStage.h"
#include "screens/gates/ReviewCardStage.h"
#include "screens/gates/UIRate.h"
#include "screens/gates/UISelectAge.h"
#include "screens/gates/UIUpdate.h"
#include "services/LocalAdService.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

namespace Pellam::test {
namespace {

// Draws the gate screens in a real window at three shapes and judges the pictures. Each test opens
// a form or popup, lets time pass so that it settles, saves a picture, then checks how much of it
// has an expected colour or whether the active buttons lie inside the window. The last test also
// connects a local advert service, so the language and age screens are drawn together with their
// adverts.
struct Size {
    int width, height;
    const char* name;
};

// Scaled to 0 to 255 to match the picture's pixels, giving about 41, 48 and 69.
constexpr glm::vec3 kPanel = glm::vec3(0.16f, 0.19f, 0.27f) * 255.0f;

class GatesGl : public ScreenPictures, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override { OpenWindow(GetParam().width, GetParam().height); }

    tf::ImageData Picture(const std::string& name) {
        // The shape's name keeps the runs from overwriting each other, as in consent-4x3.
        return ScreenPictures::Picture(TRAILFLIP_GATES_PREVIEW_DIR, name + "-" + GetParam().name);
    }
    /// Every active button under `root` lies inside the window.
    void ExpectOnScreen(tf::Transform& root) {
        // A hidden branch is skipped whole, since buttons that are not drawn may lie anywhere.
        if (!root.gameObject().activeInHierarchy()) return;
        if (root.gameObject().GetComponent<tf::Button>()) {
            const tf::Rect rect = root.gameObject().GetComponent<tf::RectTransform>()->WorldRect();
            EXPECT_GE(rect.x, 0) << root.gameObject().name();
            EXPECT_GE(rect.y, 0) << root.gameObject().name();
            EXPECT_LE(rect.x + rect.width, static_cast<float>(GetParam().width)) << root.gameObject().name();
            // At 1024 x 768 a button's right edge may reach 1024 and its top edge 768, but no
            // further.
            EXPECT_LE(rect.y + rect.height, static_cast<float>(GetParam().height))
                << root.gameObject().name();
        }
        for (std::size_t i = 0; i < root.childCount(); ++i)
            ExpectOnScreen(root.GetChild(i));
    }
};

TEST_P(GatesGl, ConsentFormPages) {
    auto& stage = engine.CreateObject("ConsentForm").AddComponent<ConsentFormStage>();
    // Declared outside the callback, which fills it by reference; it stays empty until the form is
    // answered.
    std::optional<tf::ConsentChoices> answer;
    stage.Present(tf::ConsentFormKind::Consent, tf::ConsentChoices::None(),
                  [&](std::optional<tf::ConsentChoices> choices) { answer = choices; });
    Seconds(0.2f);
    const tf::ImageData first = Picture("consent");
    EXPECT_GT(Share(first, kPanel, 40), 0.2f) << "the form's card";
    EXPECT_GT(Share(first, glm::vec3(250, 160, 40), 90), 0.01f) << "the Consent button";
    ExpectOnScreen(stage.transform());
    stage.OnManageOptions();
    // The form was opened with no consent given, so these two toggles switch their purposes on and
    // personalised adverts stay off.
    stage.Toggle(tf::ConsentPurpose::StoreAccess);
    stage.Toggle(tf::ConsentPurpose::Measurement);
    Seconds(0.2f);
    const tf::ImageData options = Picture("consent-options");
    EXPECT_GT(Share(options, glm::vec3(64, 191, 89), 40), 0.003f) << "switches that are on";
    ExpectOnScreen(stage.transform());
    stage.OnConfirmChoices();
    // The confirm call must have run the callback already; the checks below dereference the
    // answer.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Allows(tf::ConsentPurpose::Measurement));
    EXPECT_FALSE(answer->Allows(tf::ConsentPurpose::PersonalisedAds));

    // The same stage is presented again, now starting from the answer just given.
    stage.Present(tf::ConsentFormKind::PrivacyOptions, *answer, [](std::optional<tf::ConsentChoices>) {});
    Seconds(0.2f);
    Picture("privacy-options");
    EXPECT_EQ(stage.ShownChoices(), *answer) << "the privacy options open on the current choices";
}

TEST_P(GatesGl, AgeGateRatingPromptReviewCardAndUpdatePrompt) {
    UIManager::Instance->ShowPopup<UISelectAge>();
    Seconds(0.5f);
    UIManager::Instance->GetUI<UISelectAge>()->SetAge(1);
    // The wait follows the configured delay and goes 0.2 seconds past it, so the picture shows the
    // window as it is after that delay.
    Seconds(player().remoteConfig.TimeShowCloseAge + 0.2f);
    const tf::ImageData age = Picture("age");
    EXPECT_GT(Share(age, kPanel, 40), 0.15f) << "the age window";
    EXPECT_GT(Share(age, glm::vec3(255, 255, 255), 30), 0.002f) << "the age";

    UIManager::Instance->ShowPopup<UIRate>();
    Seconds(0.6f);
    const tf::ImageData rate = Picture("rate");
    EXPECT_GT(Share(rate, glm::vec3(255, 214, 46), 60), 0.005f) << "the stars";

    // Unlike the popups around it, the card is a stage of its own and is created here.
    auto& card = engine.CreateObject("ReviewCard").AddComponent<ReviewCardStage>();
    card.Present([](int) {});
    card.Choose(4);
    Seconds(0.2f);
    Picture("review-card");
    ExpectOnScreen(card.transform());
    card.OnSubmit();

    UIManager::Instance->ShowPopup<UIUpdate>();
    Seconds(0.6f);
    const tf::ImageData update = Picture("update");
    EXPECT_GT(Share(update, kPanel, 40), 0.15f) << "the update window";
}

TEST_P(GatesGl, TheGatesBesideTheirOpeningAdvert) {
    tf::LocalAdService network(engine.mainThread(), {{}, {}, &engine.app()});
    // The engine keeps using this local object, so it has to be taken out again before the test
    // returns.
    engine.AddSystem(network);
    auto& ads = engine.CreateObject("AdsController").AddComponent<AdsController>();
    ads.SetServices(&network, nullptr);
    // Hands the banner stage's views to the service, which draws its adverts through them.
    engine.CreateObject("HouseBanners")
        .AddComponent<HouseBannerStage>()
        .SetAttach([&network](tf::IHouseAdViews* views) { network.SetViews(views); });
    // Both adverts are loaded before a screen that shows them is opened.
    ads.LoadMrecOpen(true);
    ads.LoadNativeFirstOpen(true);
    // Far longer than the waits below, so the age window is still up when its picture is taken.
    player().remoteConfig.TimeAutoCloseAge = 60;
    // The rectangle's own dark card shows at its bottom-left corner when it is up.
    auto rectangleDrawn = [&](const tf::ImageData& picture) {
        // With no frame the rectangle is not up, which counts as not drawn.
        const std::optional<tf::AdFrame> frame = ads.MrecFrame("mrec_open");
        if (!frame) return false;
        // Samples one fortieth in from the corner, with y counted downwards. For a 400 x 320 frame
        // that is 10 pixels from the left and 8 up from the bottom.
        const glm::ivec4 p = ShotWindow::PixelAt(picture, frame->x + frame->width / 40,
                                                 frame->y + frame->height - frame->height / 40);
        // The three channels add up to 765 for white, so a sum under 200 means a dark pixel.
        return p.r + p.g + p.b < 200;
    };

    UIManager::Instance->ShowPopup<UILanguage>();
    Seconds(1.5f);
    EXPECT_TRUE(rectangleDrawn(Picture("language-rectangle"))) << "room at every shape";
    UIManager::Instance->ShowPopup<UISelectAge>();
    Seconds(1.5f);
    const tf::ImageData age = Picture("age-rectangle");
    EXPECT_TRUE(rectangleDrawn(age)) << "room at every shape";
    EXPECT_GT(Share(age, kPanel, 40), 0.1f) << "the age window";

    // The router is created after the rectangle pictures and kept disabled; it is here for the
    // setting that makes the language screen use the native card.
    auto& router = engine.CreateObject("Router").AddComponent<RouteController>();
    router.SetEnabled(false);
    router.UseMrecLanguage = false;
    UIManager::Instance->ShowPopup<UILanguage>();
    Seconds(1.5f);
    UILanguage& language = *UIManager::Instance->GetUI<UILanguage>();
    const tf::ImageData native = Picture("language-native");
    // Stops here if the panel is hidden, as the position read next would mean nothing.
    ASSERT_TRUE(language.adNativePanel->gameObject().activeInHierarchy());
    const glm::vec2 cta =
        language.adNativePanel->adCTA->GetComponent<tf::RectTransform>()->WorldRect().center();
    // The layout counts y from the bottom and the picture from the top, so the row is flipped: at
    // a height of 720, y 100 becomes row 619.
    const glm::ivec4 button =
        ShotWindow::PixelAt(native, static_cast<int>(cta.x), GetParam().height - 1 - static_cast<int>(cta.y));
    EXPECT_GT(button.r, 180) << "the card's call to action";
    ExpectOnScreen(language.transform());
    // The scene's objects hold pointers to the advert service, so they go first and the service is
    // removed from the engine after them.
    engine.scenes().UnloadAll();
    engine.RemoveSystem(network);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GatesGl,
                         ::testing::Values(Size{1280, 720, "16x9"}, Size{2340, 1080, "19x9"},
                                           Size{1024, 768, "4x3"}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Names the runs by shape instead of by index. GoogleTest accepts
                             // only letters, digits and underscores here, hence 16x9 with an x.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Pellam::test
