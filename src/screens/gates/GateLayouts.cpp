/*
 * Assembles the age gate, the rating prompt and the update prompt in code. Each builder puts the
 * screen component on a popup root, adds a dimmed backdrop and a window, fills the window with
 * labels and buttons, and ends with a KeyFocus on the same root. Taps and keys lead to the same
 * methods of the screen component, which holds the behaviour; the layouts only wire it up. The
 * handlers capture the screen by reference, which relies on it living as long as the buttons under
 * its root. The age gate also has a narrower form that it can switch to and back from.
 */
#include "screens/gates/GateLayouts.h"

#include "ads/AsideLayout.h"
#include "ads/MrecOnScreen.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/gates/GateKit.h"
#include "screens/gates/KeyFocus.h"
#include "screens/gates/UIRate.h"
#include "screens/gates/UISelectAge.h"
#include "screens/gates/UIUpdate.h"
#include "screens/result/ScreenKit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {

namespace {

// The compact numbers depend on each other. An arrow's touch square is 190 wide, so at 320 it
// spans 225 to 415 from the middle: 15 units clear of the age box, which ends at 210, and 55
// inside the narrow window, which ends at 470. Change one and check the others.
constexpr float kAgeWindow = 1200, kAgeCompactWindow = 940;
constexpr float kAgeArrow = 350, kAgeCompactArrow = 320; ///< the arrows' centres from the middle

// An age arrow: a 150 unit picture inside a 190 unit square. The picture ignores touches so that
// the square around it receives them, margin included.
tf::Button& Arrow(tf::SceneObject& parent, const char* name, UiSprite sprite, float x) {
    tf::RectTransform& rect = UiBuild::Place(parent, name, {0.5f, 0.5f}, {x, 40}, {190, 190}, {0.5f, 0.5f});
    UiBuild::Panel(rect, glm::vec4(0.0f), 0); // the whole square takes the touch
    tf::RectTransform& face = UiBuild::Place(rect.gameObject(), "Picture", {0.5f, 0.5f}, {0, 0}, {150, 150});
    tf::Image& picture = UiBuild::Skinned(face, sprite);
    picture.raycastTarget = false;
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    button.targetGraphic = &picture;
    return button;
}

} // namespace

UISelectAge& BuildSelectAge(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UISelectAge");
    auto& screen = root.AddComponent<UISelectAge>();
    ScreenKit::Dim(root, 0.8f);
    tf::RectTransform& window =
        ScreenKit::Window(root, {0, 0}, {kAgeWindow, 900}, tf::Tr("HOW OLD ARE YOU?"));
    tf::SceneObject& panel = window.gameObject();
    tf::RectTransform& why = UiBuild::Place(panel, "Why", {0.5f, 1}, {0, -160}, {kAgeWindow - 140, 90});
    GateKit::Words(why, "We ask so the game shows content and adverts that suit your age.",
                   {36, GateKit::kSoft, tf::TextAnchor::MiddleCenter, false});
    tf::RectTransform& ageBox = UiBuild::Place(panel, "Age", {0.5f, 0.5f}, {0, 40}, {420, 240}, {0.5f, 0.5f});
    UiBuild::Panel(ageBox, {0, 0, 0, 0.28f}, 40).raycastTarget = false;
    screen.txtAge = &UiBuild::Label(UiBuild::Stretch(ageBox.gameObject(), "Text"), "18",
                                    {170, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    screen.btnPre = &Arrow(panel, "BtnPre", UiSprite::ArrowLeft, -kAgeArrow);
    screen.btnNext = &Arrow(panel, "BtnNext", UiSprite::ArrowRight, kAgeArrow);
    // The arrows hand SetAge a direction, -1 or 1, the same values that the left and right keys
    // send below.
    screen.btnPre->onClick.Add([&screen] { screen.SetAge(-1); });
    screen.btnNext->onClick.Add([&screen] { screen.SetAge(1); });
    GateKit::Words(UiBuild::Place(panel, "Years", {0.5f, 0.5f}, {0, -120}, {600, 60}), "years old",
                   {40, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});

    tf::Button& done =
        GateKit::Button(panel, "BtnDone", {0.5f, 0}, {0, 130}, {440, 140}, "CONFIRM", ScreenKit::kGreen, 56);
    done.onClick.Add([&screen] { screen.OnChooseAge(); });
    screen.btnDone = &done.gameObject();
    tf::RectTransform& countdown =
        UiBuild::Place(panel, "AutoClose", {0.5f, 0}, {0, 60}, {kAgeWindow - 140, 70});
    // Left empty here, which Words accepts without binding a message; the screen gets the line
    // through `txtAutoClose`.
    screen.txtAutoClose = &GateKit::Words(UiBuild::Stretch(countdown.gameObject(), "Text"), "",
                                          {34, GateKit::kQuiet, tf::TextAnchor::MiddleCenter, false});
    // The opening rectangle: the window steps aside for it, and it never covers the age, the
    // arrows (also when one is greyed out), the confirm button or the countdown.
    auto& aside = root.AddComponent<AsideLayout>();
    aside.content = &window;
    // Beside the rectangle on a narrow screen: a narrower window, the arrows closer to the age.
    tf::RectTransform& title =
        *window.transform().Find("Title")->gameObject().GetComponent<tf::RectTransform>();
    aside.compact = [&window, &title, &why, &countdown, &screen](bool on) {
        const float width = on ? kAgeCompactWindow : kAgeWindow;
        window.SetSizeDelta({width, window.sizeDelta().y});
        title.SetSizeDelta({width - 80, title.sizeDelta().y});
        for (tf::RectTransform* line : {&why, &countdown})
            line->SetSizeDelta({width - 140, line->sizeDelta().y});
        const float arrow = on ? kAgeCompactArrow : kAgeArrow;
        // The side gives the sign: the arrows move to -320 and 320 when compact, or -350 and 350
        // otherwise, and keep their height.
        for (auto [button, side] : {std::pair{screen.btnPre, -1.0f}, std::pair{screen.btnNext, 1.0f}}) {
            auto* rect = button->gameObject().GetComponent<tf::RectTransform>();
            rect->SetAnchoredPosition({side * arrow, rect->anchoredPosition().y});
        }
    };
    auto& mrec = root.AddComponent<MrecOnScreen>();
    mrec.slot = MrecOnScreen::Slot::Open;
    mrec.keepClear = {&ageBox, &countdown, screen.btnPre->gameObject().GetComponent<tf::RectTransform>(),
                      screen.btnNext->gameObject().GetComponent<tf::RectTransform>()};

    auto& keys = root.AddComponent<KeyFocus>();
    // The confirm button is first, so it gets the focus when the gate opens. Left and right are
    // taken by the age below, which leaves up, down and Tab to move the focus. `back` stays unset:
    // KeyFocus neither handles nor claims the back key for this gate.
    keys.buttons = {&done, screen.btnPre, screen.btnNext};
    keys.left = [&screen] {
        // The key calls SetAge directly and not through the button, so the greyed-out state must
        // be tested here; without it the keys could step on where a tap cannot. A refused key
        // still counts as used and does not move the focus.
        if (screen.btnPre->IsInteractable()) screen.SetAge(-1);
    };
    keys.right = [&screen] {
        if (screen.btnNext->IsInteractable()) screen.SetAge(1);
    };
    screen.keys = &keys;
    return screen;
}

UIRate& BuildRate(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UIRate");
    auto& screen = root.AddComponent<UIRate>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Menu; // off the prompt's buttons
    screen.bundle_android = std::string(tf::AppInfo::identifier());
    ScreenKit::Dim(root);
    tf::RectTransform& window = ScreenKit::Window(root, {0, 0}, {1200, 820}, tf::Tr("RATE US"));
    tf::SceneObject& panel = window.gameObject();
    // Five pictures with their places 150 apart, from -300 to 300. They are decoration without
    // buttons; the answer is given by the two buttons below.
    for (int i = 0; i < 5; ++i)
        ScreenKit::Icon(panel, "Star", UiSprite::StarFilled, {0.5f, 1},
                        {-300.0f + 150.0f * static_cast<float>(i), -250}, 130);
    GateKit::Words(UiBuild::Place(panel, "Message", {0.5f, 0.5f}, {0, -40}, {1060, 130}),
                   "Enjoying Trail Flip? Tell us with a rating on Google Play.",
                   {46, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    // Read once, while building, with 5000 as the amount when there is no DataManager yet. A
    // configuration that changes later does not alter a prompt already built.
    const int bonus = DataManager::Instance ? DataManager::Instance->player().remoteConfig.BonusRate : 5000;
    tf::RectTransform& bonusRow = UiBuild::Place(panel, "Bonus", {0.5f, 0.5f}, {0, -150}, {900, 80});
    ScreenKit::Icon(bonusRow.gameObject(), "Coin", UiSprite::Coin, {0, 0.5f}, {60, 0}, 76);
    tf::Text& bonusText =
        GateKit::Words(UiBuild::Place(bonusRow.gameObject(), "Text", {0, 0.5f}, {120, 0}, {760, 80}), "",
                       {42, ScreenKit::kGold, tf::TextAnchor::MiddleLeft, true});
    // The sentence contains a number, so it is bound as a function that translates and formats
    // together, with `bonus` captured by value because the local is gone by the time of a later
    // call.
    bonusText.Localize(
        [bonus] { return fmt::format(fmt::runtime(tf::Tr("Rate the game and get {0} gold")), bonus); });
    tf::Button& ignore =
        GateKit::SecondButton(panel, "BtnNoThanks", {0.5f, 0}, {-250, 110}, {420, 140}, "NO, THANKS", 50);
    tf::Button& rate =
        GateKit::Button(panel, "BtnRate", {0.5f, 0}, {250, 110}, {420, 140}, "RATE", ScreenKit::kGreen, 56);
    ignore.onClick.Add([&screen] { screen.OnClickIgnore(); });
    rate.onClick.Add([&screen] { screen.OnClickRate(); });
    auto& keys = root.AddComponent<KeyFocus>();
    // RATE comes first and so has the focus at the start, although it stands on the right. With
    // two entries and wrapping, a step either way leads to the other button.
    keys.buttons = {&rate, &ignore};
    // The back key counts as NO, THANKS, so both ways out run the same code.
    keys.back = [&screen] { screen.OnClickIgnore(); };
    return screen;
}

UIUpdate& BuildUpdate(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UIUpdate");
    auto& screen = root.AddComponent<UIUpdate>();
    screen.bundle_android = std::string(tf::AppInfo::identifier());
    ScreenKit::Dim(root, 0.85f);
    tf::RectTransform& window = ScreenKit::Window(root, {0, 0}, {1200, 760}, tf::Tr("UPDATE REQUIRED"));
    tf::SceneObject& panel = window.gameObject();
    // The arrow points up: a newer version.
    ScreenKit::Icon(panel, "Icon", UiSprite::ArrowRight, {0.5f, 1}, {0, -230}, 120)
        .transform()
        .SetLocalEulerAngles({0, 0, 90});
    GateKit::Words(UiBuild::Place(panel, "Message", {0.5f, 0.5f}, {0, -60}, {1060, 200}),
                   "A new version of Trail Flip is out. Update the game to keep riding.",
                   {46, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    tf::Button& update =
        GateKit::Button(panel, "BtnUpdate", {0.5f, 0}, {0, 110}, {460, 150}, "UPDATE", ScreenKit::kGreen, 60);
    update.onClick.Add([&screen] { screen.OnUpdate(); });
    // The only button is also the only key target. No `back` is set, so through KeyFocus this
    // prompt has no way out besides UPDATE.
    root.AddComponent<KeyFocus>().buttons = {&update};
    return screen;
}

} // namespace Pellam
