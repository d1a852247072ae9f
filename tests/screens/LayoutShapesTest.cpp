// Every screen at every landscape phone shape (16:9, 19.5:9, 20:9, 4:3 and a notched 19.5:9): its
// controls stay on the screen's safe area, do not cover one another, and are at least a thumb's
// 44 dp (the canvas's 1080 units are a phone's 360 dp: 3 units a dp). Its shown pieces that are no
// controls (the race's progress bar and controls hint, the best-time line) stay on the safe area
// and off the controls.
#include "engine/Prefs.h"
#include "garage/GarageUiHarness.h"
#include "race/LevelController.h"
#include "race/screen/ControlsHint.h"
#include "race/screen/UIIngame.h"
#include "race/screen/VX_UIController.h"
#include "screens/result/UIComplete.h"
#include "support/ScreenTable.h"
#include "ui/Canvas.h"
#include "ui/InputField.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"

#include <string>
#include <vector>

namespace Pellam::test {
namespace {

constexpr float kUnitsPerDp = 3;
constexpr float kThumbDp = 44;

struct Shape {
    const char* name;
    int width, height;
    tf::SafeArea safe; ///< zero size: the whole screen
};

const Shape kShapes[] = {{"16:9", 1920, 1080, {}},
                         {"19.5:9", 2340, 1080, {}},
                         {"20:9", 2400, 1080, {}},
                         {"4:3", 1440, 1080, {}},
                         {"19.5:9 notch", 2340, 1080, {110, 0, 2340 - 110 - 40, 1080}}};

struct Control {
    std::string name;
    tf::Rect rect; ///< screen pixels
    bool inList;   ///< a tile of a scrolling list: it may run under the list's edge
};

class LayoutShapesTest : public GarageUi {
protected:
    void SetUp() override { BuildShowroom(); }

    void Use(const Shape& shape) {
        tf::AppInfo& app = engine.app();
        app.screenWidth = shape.width;
        app.screenHeight = shape.height;
        app.safeArea = shape.safe.width > 0 ? shape.safe
                                            : tf::SafeArea{0, 0, static_cast<float>(shape.width),
                                                           static_cast<float>(shape.height)};
        Step(2);
    }
    float Scale() const { return canvas.canvas->GetComponent<tf::Canvas>()->appliedScale(); }

    static bool IsControl(const tf::SceneObject& object) {
        return object.GetComponent<tf::Button>() || object.GetComponent<VX::VX_UIController>() ||
               object.GetComponent<tf::InputField>();
    }
    /// The controls under `node`; a list's tiles are cut to its viewport, which takes their touches.
    void Collect(tf::Transform& node, const tf::Rect* viewport, std::vector<Control>& out) {
        tf::SceneObject& object = node.gameObject();
        if (!object.activeInHierarchy()) return;
        tf::Rect rect = object.GetComponent<tf::RectTransform>()->WorldRect();
        if (IsControl(object)) {
            if (viewport) rect = viewport->Intersect(rect);
            if (rect.width > 0 && rect.height > 0) out.push_back({object.name(), rect, viewport != nullptr});
        }
        tf::Rect view{};
        if (auto* scroll = object.GetComponent<tf::ScrollRect>(); scroll && scroll->viewport) {
            view = scroll->viewport->WorldRect();
            viewport = &view;
        }
        for (std::size_t i = 0; i < node.childCount(); ++i)
            Collect(node.GetChild(i), viewport, out);
    }

    /// The shown pieces `names` under `screen` lie on the safe area and off every control.
    void CheckPieces(const char* screen, const std::vector<std::string>& names, const Shape& shape) {
        SCOPED_TRACE(std::string(screen) + " at " + shape.name);
        std::vector<Control> controls;
        Collect(Find(screen)->transform(), nullptr, controls);
        const tf::SafeArea& s = engine.app().safeArea;
        const tf::Rect safe{s.x - 1, s.y - 1, s.width + 2, s.height + 2};
        for (const std::string& name : names) {
            tf::SceneObject* piece = Find(name, &Find(screen)->transform());
            ASSERT_NE(piece, nullptr) << name << " is not shown";
            const tf::Rect rect = piece->GetComponent<tf::RectTransform>()->WorldRect();
            EXPECT_EQ(safe.Intersect(rect), rect) << name << " leaves the safe area";
            for (const Control& c : controls) {
                const tf::Rect overlap = c.rect.Intersect(rect);
                EXPECT_LT(overlap.width * overlap.height, 1.0f) << name << " covers " << c.name;
            }
        }
    }

    void Check(const char* screen, const Shape& shape) {
        SCOPED_TRACE(std::string(screen) + " at " + shape.name);
        std::vector<Control> controls;
        Collect(Find(screen)->transform(), nullptr, controls);
        ASSERT_FALSE(controls.empty());
        const tf::SafeArea& s = engine.app().safeArea;
        const tf::Rect safe{s.x - 1, s.y - 1, s.width + 2, s.height + 2};
        const float minimum = kThumbDp * kUnitsPerDp * Scale() - 0.5f;
        for (const Control& c : controls) {
            if (c.inList) continue; // a tile half under the list's edge is smaller, not too small
            EXPECT_GE(std::min(c.rect.width, c.rect.height), minimum)
                << c.name << " is " << c.rect.width / Scale() / kUnitsPerDp << " x "
                << c.rect.height / Scale() / kUnitsPerDp << " dp";
            EXPECT_EQ(safe.Intersect(c.rect), c.rect) << c.name << " leaves the safe area";
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const tf::Rect overlap = controls[i].rect.Intersect(controls[j].rect);
                EXPECT_LT(overlap.width * overlap.height, 1.0f)
                    << controls[i].name << " and " << controls[j].name << " overlap";
            }
    }
};

TEST_F(LayoutShapesTest, EveryScreenFitsEveryPhoneShape) {
    auto& race = engine.CreateObject("Race").AddComponent<LevelController>();
    race._player = &player();
    ScreenStage stage{engine, *data, race, *canvas.popups, garage};
    const std::vector<ScreenCase> screens = ScreenCases(
        {"UIGarage", "UIClaimCar short of gold", "UILevel", "UISetting", "UIIngame", "UIPause", "UIFail",
         "UITimeUp", "UIComplete", "UILuckyBox turned", "UISelectAge", "UIRate", "UIUpdate"});
    for (const Shape& shape : kShapes) {
        Use(shape);
        // entries, reveals and pop-ins done
        ShowEach(
            screens, stage, 5, [this](float seconds) { Seconds(seconds); },
            [this, &shape](const ScreenCase& screen) { Check(screen.root.c_str(), shape); });
    }
}

TEST_F(LayoutShapesTest, TheRaceAndResultPiecesStayOnTheScreenAndOffTheControls) {
    auto& race = engine.CreateObject("Race").AddComponent<LevelController>();
    race._player = &player();
    auto* ingame = UIManager::Instance->GetUI<UIIngame>();
    for (const Shape& shape : kShapes) {
        Use(shape);
        for (bool touch : {false, true}) {
            engine.prefs().DeleteAll(); // the first race: the hint shows
            ingame->hint->touchScreen = touch;
            UIManager::Instance->ShowPopup<UIIngame>([ingame] { ingame->ResetUI(); });
            Seconds(1);
            CheckPieces("UIIngame",
                        touch ? std::vector<std::string>{"Progress", "Marker", "LeftThumb", "RightThumb"}
                              : std::vector<std::string>{"Progress", "Marker", "Keys"},
                        shape);
        }
        data->GetLevel(1)->Time = 21.5f;
        UIManager::Instance->ShowPopup<UIComplete>();
        Seconds(5);
        CheckPieces("UIComplete", {"BestTime"}, shape);
    }
}

} // namespace
} // namespace Pellam::test
