// Every screen in every language at 16:9 and 4:3: each text shown fits its rectangle (no line cut
// off below it, none running past its sides or its button), at its own size or, for best-fit texts,
// at a size within their minimum. One test per language, so they run side by side.
#include "garage/GarageUiHarness.h"
#include "l10n/Localization.h"
#include "support/ScreenTable.h"
#include "support/TextFit.h"

#include <string>
#include <vector>

namespace Pellam::test {
namespace {

class LanguageFitTest : public GarageUi, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { BuildShowroom(); }

    void Use(int width, int height) {
        engine.app().screenWidth = width;
        engine.app().screenHeight = height;
        engine.app().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        Step(2);
    }
};

TEST_P(LanguageFitTest, EveryTranslatedTextFitsItsBoxAt16x9And4x3) {
    auto& race = engine.CreateObject("Race").AddComponent<LevelController>();
    race._player = &player();
    ScreenStage stage{engine, *data, race, *canvas.popups, garage};
    const std::vector<ScreenCase> screens = ScreenCases({
        "UIGarage",
        "UIClaimCar",
        "UILevel",
        "UISetting",
        "UIIngame",
        "UIIngame first race keys",
        "UIIngame first race touch",
        "UIPause",
        "UIFail",
        "UIFail time up",
        "UITimeUp",
        "UIComplete",
        "UIDaily",
        "UIGacha",
        "UINotify",
        "UILanguage",
        "UILuckyBox turned",
        "UILuckyBoard",
        "UISelectAge",
        "UIRate",
        "UIUpdate",
        "Consent form",
        "Privacy options form",
        "UIClaimCar short of gold", // last: it spends the wide amounts the others show
    });
    player().CoinFlip = 12350; // wide amounts
    player().currentGold = 1234567;
    ASSERT_TRUE(tf::Localization::Get().SetLanguage(GetParam()));
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Use(width, height);
        player().currentGold = 1234567;
        ShowEach(
            screens, stage, 2, [this](float seconds) { Seconds(seconds); },
            [this](const ScreenCase& screen) {
                tf::SceneObject* root = Find(screen.root);
                ASSERT_NE(root, nullptr);
                EXPECT_GT(ExpectTextsFit(root->transform(), TextFit::Shown), 0);
            });
    }
}

std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes;
    for (const tf::LanguageInfo& language : tf::Languages())
        codes.emplace_back(language.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFitTest, ::testing::ValuesIn(LanguageCodes()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace Pellam::test
