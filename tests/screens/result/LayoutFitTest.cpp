// Every end-of-race and menu screen as laid out: each text shown fits its box at its own size
// (a truncated line draws nothing), and each control is named for the autoplay driver ("Btn..." or
// "LevelItem_<n>").
#include "ScreenHarness.h"
#include "race/LevelController.h"
#include "support/ScreenTable.h"
#include "support/TextFit.h"
#include "ui/Button.h"

namespace Pellam::test {
namespace {

class LayoutFitTest : public ScreenHarness {};

TEST_F(LayoutFitTest, TextsFitAndControlsAreNamed) {
    auto& race = engine.CreateObject("Race").AddComponent<LevelController>();
    player().CoinFlip = 12350; // wide amounts
    player().remoteConfig.TimeUpExtra = 120;
    ScreenStage stage{engine, *data, race, *canvas.popups};
    const std::vector<ScreenCase> screens = ScreenCases(
        {"UIComplete", "UIFail", "UIFail time up", "UITimeUp", "UIPause", "UISetting", "UILevel"});
    ShowEach(
        screens, stage, 5, [this](float seconds) { Seconds(seconds); },
        [this](const ScreenCase& screen) {
            tf::SceneObject* root = Find(screen.root);
            ASSERT_NE(root, nullptr);
            ExpectTextsFit(root->transform(), TextFit::FullSize);
            ForEachShown(root->transform(), [](tf::SceneObject& object) {
                if (object.GetComponent<tf::Button>()) {
                    EXPECT_TRUE(object.name().starts_with("Btn") || object.name().starts_with("LevelItem_"))
                        << object.name();
                }
            });
        });
}

} // namespace
} // namespace Pellam::test
