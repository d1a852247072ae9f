// Every end-of-race and menu screen as laid out: each text shown fits its box (a truncated line
// draws nothing), and each control is named for the autoplay driver ("Btn..." or "LevelItem_<n>").
#include "ScreenHarness.h"
#include "race/LevelController.h"
#include "screens/menu/UILevel.h"
#include "screens/menu/UISetting.h"
#include "screens/result/UIComplete.h"
#include "screens/result/UIFail.h"
#include "screens/result/UIPause.h"
#include "screens/result/UITimeUp.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <functional>

namespace Pellam::test {
namespace {

class LayoutFitTest : public ScreenHarness {
protected:
    void Check(tf::Transform& node) {
        tf::SceneObject& object = node.gameObject();
        if (!object.activeInHierarchy()) return;
        if (auto* text = object.GetComponent<tf::Text>(); text && !text->text.empty()) {
            const glm::vec2 box = text->rectTransform().size();
            EXPECT_LE(text->preferredWidth(), box.x + 0.5f)
                << object.name() << " \"" << text->text << "\" wraps";
            EXPECT_LE(text->preferredHeight(), box.y + 0.5f)
                << object.name() << " \"" << text->text << "\" is cut";
        }
        if (object.GetComponent<tf::Button>()) {
            EXPECT_TRUE(object.name().starts_with("Btn") || object.name().starts_with("LevelItem_"))
                << object.name();
        }
        for (std::size_t i = 0; i < node.childCount(); ++i)
            Check(node.GetChild(i));
    }
};

TEST_F(LayoutFitTest, TextsFitAndControlsAreNamed) {
    auto& race = engine.CreateObject("Race").AddComponent<LevelController>();
    player().CoinFlip = 12350; // wide amounts
    player().remoteConfig.TimeUpExtra = 120;
    const struct {
        const char* name;
        std::function<void()> show;
    } screens[] = {
        {"UIComplete", [] { UIManager::Instance->ShowPopup<UIComplete>(); }},
        {"UIFail", [] { UIManager::Instance->ShowPopup<UIFail>(); }},
        {"UIFail",
         [&race] {
             race.failType = FAIL_TYPE::TIME_UP;
             UIManager::Instance->ShowPopup<UIFail>();
         }},
        {"UITimeUp", [] { UIManager::Instance->ShowPopup<UITimeUp>(); }},
        {"UIPause", [] { UIManager::Instance->ShowPopup<UIPause>(); }},
        {"UISetting", [] { UIManager::Instance->ShowPopup<UISetting>(); }},
        {"UILevel", [] { UIManager::Instance->ShowPopup<UILevel>(); }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.show();
        Seconds(5);
        tf::SceneObject* root = Find(screen.name);
        ASSERT_NE(root, nullptr);
        Check(root->transform());
    }
}

} // namespace
} // namespace Pellam::test
