/*
 * Sends show and hide requests to a UIManager that has two popups beneath it, then checks which
 * popup is active, when the callbacks run and what gets logged. Each test builds its own Canvas,
 * so popup state from one test does not reach the next. Immediate effects are read right after the
 * call, delayed ones after stepping 1/60 s frames by hand.
 */
#include "shell/UIManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <vector>

namespace Pellam {

class UIGaragePopup : public PopupBase {
public:
    UIGaragePopup() { Answers<UIGaragePopup>(); }
};
class UIShopPopup : public PopupBase {
public:
    UIShopPopup() { Answers<UIShopPopup>(); }
};
// Declared but never defined, so ShowPopup, HidePopup and GetPopup must all compile with an
// incomplete type.
class UINotThere; // a screen whose class does not exist yet

namespace {

struct Canvas {
    tf::Engine engine;
    UIManager* manager = nullptr;
    UIGaragePopup* garage = nullptr;
    UIShopPopup* shop = nullptr;

    Canvas() {
        tf::SceneObject& root = engine.CreateObject("Canvas");
        manager = &root.AddComponent<UIManager>();
        garage = &engine.CreateObject("Garage", &root).AddComponent<UIGaragePopup>();
        shop = &engine.CreateObject("Shop", &root).AddComponent<UIShopPopup>();
        // The garage stays shown and the shop starts hidden, so showing the shop has to change
        // both.
        shop->gameObject().SetActive(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }
};

TEST(UIManagerStandIn, ShowsHidesAndFindsPopupsByClass) {
    Canvas c;
    EXPECT_EQ(c.manager->GetUI<UIGaragePopup>(), c.garage);
    std::vector<std::string> calls;
    c.manager->ShowPopup<UIShopPopup>([&] { calls.push_back("start"); },
                                      [&] { calls.push_back("complete"); });
    EXPECT_TRUE(c.shop->gameObject().activeSelf()) << "no delay: shown at once";
    EXPECT_FALSE(c.garage->gameObject().activeSelf()) << "the others are hidden";
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));

    c.manager->HidePopup<UIShopPopup>([&] { calls.push_back("hidden"); });
    EXPECT_FALSE(c.shop->gameObject().activeSelf());
    EXPECT_EQ(calls.back(), "hidden");
}

TEST(UIManagerStandIn, DelaysAndKeepsOthersOnRequest) {
    Canvas c;
    c.manager->ShowPopup<UIShopPopup>(false);
    EXPECT_FALSE(c.shop->gameObject().activeSelf()) << "without hiding the others it waits a frame";
    c.Frames(1);
    EXPECT_TRUE(c.shop->gameObject().activeSelf());
    EXPECT_TRUE(c.garage->gameObject().activeSelf());

    // Hidden first, so that its return below can only come from the delayed show.
    c.manager->HidePopup<UIGaragePopup>();
    c.manager->ShowPopup<UIGaragePopup>(-1.0f);
    EXPECT_FALSE(c.shop->gameObject().activeSelf()) << "the others go at once";
    c.Frames(9); // 0.15 s
    EXPECT_FALSE(c.garage->gameObject().activeSelf()) << "-1 is the standard 0.175 s";
    // Twelve frames make 0.2 s. The delay of 0.175 s is 10.5 frames, so 9 and 12 stay clear of the
    // frame on which the popup appears.
    c.Frames(3);
    EXPECT_TRUE(c.garage->gameObject().activeSelf());
}

TEST(UIManagerStandIn, UnknownClassesAreLoggedOnceAndIgnored) {
    Canvas c;
    // Must exist before the first call that names the unknown class, or its one line would be
    // missed.
    tf::LogCapture log;
    c.manager->ShowPopup<UINotThere>();
    c.manager->HidePopup<UINotThere>();
    EXPECT_EQ(c.manager->GetPopup<UINotThere>(), nullptr);
    EXPECT_FALSE(c.garage->gameObject().activeSelf()) << "hiding the others still happens";
    int lines = 0;
    for (const std::string& line : log.Lines())
        lines += line.find("UINotThere") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace Pellam
