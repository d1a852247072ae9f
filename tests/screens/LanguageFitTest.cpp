// Every screen in every language at 16:9 and 4:3: each text shown fits its rectangle (no line cut
// off below it, none running past its sides or its button), at its own size or, for best-fit texts,
// at a size within their minimum. Hindi is measured glyph by glyph until it is shaped.
#include "boot/UILanguage.h"
#include "garage/GarageUiHarness.h"
#include "l10n/Localization.h"
#include "race/LevelController.h"
#include "race/screen/UIIngame.h"
#include "screens/menu/UILevel.h"
#include "screens/menu/UISetting.h"
#include "screens/result/UIComplete.h"
#include "screens/result/UIFail.h"
#include "screens/result/UIPause.h"
#include "screens/result/UITimeUp.h"
#include "screens/rewards/UIDaily.h"
#include "screens/rewards/UIGacha.h"
#include "screens/widgets/UINotify.h"
#include "ui/RectTransform.h"

#include <functional>

namespace Pellam::test {
namespace {

class LanguageFitTest : public GarageUi {
protected:
    void SetUp() override { BuildShowroom(); }

    void Use(int width, int height) {
        engine.app().screenWidth = width;
        engine.app().screenHeight = height;
        engine.app().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
        Step(2);
    }

    void Check(tf::Transform& node, int& checked) {
        tf::SceneObject& object = node.gameObject();
        if (!object.activeInHierarchy()) return;
        if (auto* text = object.GetComponent<tf::Text>(); text && !text->text.empty()) {
            const tf::TextLayout& layout = text->layout();
            const glm::vec2 box = text->rectTransform().size();
            EXPECT_TRUE(layout.fits()) << object.name() << " \"" << text->text << "\" is cut off";
            EXPECT_LE(layout.widestLine, box.x + 1.0f)
                << object.name() << " \"" << text->text << "\" runs past its sides";
            ++checked;
        }
        for (std::size_t i = 0; i < node.childCount(); ++i)
            Check(node.GetChild(i), checked);
    }
};

TEST_F(LanguageFitTest, EveryTranslatedTextFitsItsBoxAt16x9And4x3) {
    auto& race = engine.CreateObject("Race").AddComponent<LevelController>();
    race._player = &player();
    player().CoinFlip = 12350; // wide amounts
    player().currentGold = 1234567;
    const struct {
        const char* name;
        std::function<void()> show;
    } screens[] = {
        {"UIGarage", [] { UIManager::Instance->ShowPopup<UIGarage>(); }},
        {"UIClaimCar",
         [this] {
             garage->LoadCar(*data->GetCar(2, 0));
             UIManager::Instance->ShowPopup<UIClaimCar>();
         }},
        {"UILevel", [] { UIManager::Instance->ShowPopup<UILevel>(); }},
        {"UISetting", [] { UIManager::Instance->ShowPopup<UISetting>(); }},
        {"UIIngame", [] { UIManager::Instance->ShowPopup<UIIngame>(); }},
        {"UIPause", [] { UIManager::Instance->ShowPopup<UIPause>(); }},
        {"UIFail", [] { UIManager::Instance->ShowPopup<UIFail>(); }},
        {"UIFail",
         [&race] {
             race.failType = FAIL_TYPE::TIME_UP;
             UIManager::Instance->ShowPopup<UIFail>();
         }},
        {"UITimeUp", [] { UIManager::Instance->ShowPopup<UITimeUp>(); }},
        {"UIComplete", [] { UIManager::Instance->ShowPopup<UIComplete>(); }},
        {"UIDaily", [] { UIManager::Instance->ShowPopup<UIDaily>(); }},
        {"UIGacha", [] { UIManager::Instance->ShowPopup<UIGacha>(); }},
        {"UINotify", [] { UIManager::Instance->ShowPopup<UINotify>(); }},
        {"UILanguage", [] { UIManager::Instance->ShowPopup<UILanguage>(); }},
    };
    const std::pair<int, int> shapes[] = {{1920, 1080}, {1440, 1080}};
    for (const tf::LanguageInfo& language : tf::Languages()) {
        ASSERT_TRUE(tf::Localization::Get().SetLanguage(language.code));
        for (const auto& [width, height] : shapes) {
            Use(width, height);
            for (const auto& screen : screens) {
                SCOPED_TRACE(std::string(language.code) + " " + screen.name + " at " + std::to_string(width) +
                             "x" + std::to_string(height));
                race.failType = FAIL_TYPE::CRASH;
                screen.show();
                Seconds(2);
                tf::SceneObject* root = Find(screen.name);
                ASSERT_NE(root, nullptr);
                int checked = 0;
                Check(root->transform(), checked);
                EXPECT_GT(checked, 0);
            }
        }
    }
}

} // namespace
} // namespace Pellam::test
