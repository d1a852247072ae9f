/*
 * Builds the fail, time-up and pause popups in code. Each builder makes an inactive root, puts the
 * screen component on it, adds a backdrop and a window, then fills the window with text and
 * buttons. Pointers to the pieces a screen must reach later are stored in its public fields, while
 * the other pieces are wired and left to the object tree. The button handlers capture the screen
 * by reference, so the screen component has to live as long as its buttons; both hang under the
 * same root.
 */
#include "ads/ButtonReward.h"
#include "ads/MrecOnScreen.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/result/ResultLayouts.h"
#include "screens/result/ScreenKit.h"
#include "screens/result/UIFail.h"
#include "screens/result/UIPause.h"
#include "screens/result/UITimeUp.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

// One size for all choice buttons, on which the hand-set positions depend. In the crash row the
// centres are 490 apart, which leaves gaps of 30 between buttons 460 wide.
constexpr glm::vec2 kChoiceSize{460, 160};

/// A continue button: green, with the video icon of the advert it stands for.
tf::Button& ContinueButton(tf::SceneObject& parent, glm::vec2 position, bool advert) {
    // The caption is translated here, once, when the popup is built.
    tf::Button& button = ScreenKit::BigButton(
        parent,
        {"BtnContinue", {0.5f, 0.5f}, position, kChoiceSize, tf::Tr("CONTINUE"), ScreenKit::kGreen, 56});
    if (advert) {
        ScreenKit::Icon(button.gameObject(), "Video", UiSprite::Video, {0, 0.5f}, {75, 0}, 90);
        // The icon is 90 wide and centred 75 from the left edge, so it covers 30 to 120. Moving
        // the centred label 50 to the right keeps the two apart. The lookup relies on BigButton
        // naming its label child "Text".
        button.transform().Find("Text")->gameObject().GetComponent<tf::RectTransform>()->SetAnchoredPosition(
            {50, 0});
    }
    return button;
}

// Builds one row of the gold table and returns only the value text, which stays "0" until the
// screen writes to it. The caption comes in untranslated, as callers mark it with TrNoop instead
// of Tr.
tf::Text& Line(tf::SceneObject& panel, const char* name, const char* caption, float y) {
    tf::RectTransform& row = UiBuild::Place(panel, name, {0.5f, 0.5f}, {0, y}, {900, 80});
    tf::RectTransform& text = UiBuild::Place(row.gameObject(), "Name", {0, 0.5f}, {0, 0}, {600, 80});
    UiBuild::Label(text, caption, {48, glm::vec4(0.92f), tf::TextAnchor::MiddleLeft, false});
    ScreenKit::Icon(row.gameObject(), "Icon", UiSprite::Coin, {1, 0.5f}, {-30, 0}, 60);
    tf::RectTransform& value = UiBuild::Place(row.gameObject(), "Value", {1, 0.5f}, {-80, 0}, {300, 80});
    return UiBuild::Label(value, "0", {48, glm::vec4(0.92f), tf::TextAnchor::MiddleRight, true});
}

// Makes two full-panel groups whose buttons share the strip at y -300, so they are alternatives
// and the screen gets a pointer to each group. Button names repeat in both groups, so a search by
// name has to start from the right one.
void BuildFailChoices(UIFail& screen, tf::SceneObject& panel) {
    tf::SceneObject& crash = UiBuild::Stretch(panel, "CrashButton").gameObject();
    screen.CrashButton = &crash;
    screen.btnContinue = &ContinueButton(crash, {-490, -300}, true);
    // OnContinue is handed to the REVIVE reward and not to onClick. Binding it to onClick as well
    // would let a tap continue without going through the advert.
    screen.continueReward = &ButtonReward::AddTo(
        screen.btnContinue->gameObject(), ADTYPE::REVIVE, [&screen] { screen.OnContinue(); }, true, true);
    ScreenKit::Pulse(screen.btnContinue->gameObject());
    // This replay button is kept in the screen, whereas the retry button below is not, so the
    // screen has no field through which to hold that one back.
    screen.btnReplay =
        &ScreenKit::BigButton(crash, {"BtnReplay", {0.5f, 0.5f}, {490, -300}, kChoiceSize, tf::Tr("REPLAY")});
    screen.btnReplay->onClick.Add([&screen] { screen.OnReplay(); });
    // Shown at once: a rider who crashed wants the level again now, not after the reveal.
    ScreenKit::BigButton(crash, {"BtnRetry", {0.5f, 0.5f}, {0, -300}, kChoiceSize, tf::Tr("RETRY")})
        .onClick.Add([&screen] { screen.OnRetry(); });

    tf::SceneObject& timeUp = UiBuild::Stretch(panel, "TimeUpButton").gameObject();
    screen.TimeUpButton = &timeUp;
    tf::RectTransform& note = UiBuild::Place(timeUp, "Note", {0.5f, 0.5f}, {0, -140}, {1400, 80});
    UiBuild::Label(note, tf::Tr("Out of time, and no revive left"),
                   {46, glm::vec4(0.92f), tf::TextAnchor::MiddleCenter, false});
    // Kept local on purpose of the field's meaning: btnReplay already refers to the button of the
    // crash group.
    tf::Button& replay =
        ScreenKit::BigButton(timeUp, {"BtnReplay", {0.5f, 0.5f}, {260, -300}, kChoiceSize, tf::Tr("REPLAY")});
    replay.onClick.Add([&screen] { screen.OnReplay(); });
    ScreenKit::BigButton(timeUp, {"BtnRetry", {0.5f, 0.5f}, {-260, -300}, kChoiceSize, tf::Tr("RETRY")})
        .onClick.Add([&screen] { screen.OnRetry(); });
}

} // namespace

// The order matters at the end: the rows, choices and sound are stored in the screen before the
// show-start handler that uses the screen is added.
UIFail& BuildFail(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UIFail");
    auto& screen = root.AddComponent<UIFail>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Result;
    ScreenKit::Dim(root);
    tf::SceneObject& panel =
        ScreenKit::Window(root, {0, 0}, {1540, 900}, tf::Tr("LEVEL FAILED")).gameObject();
    // Rows are 80 high and 80 apart, from 230 down to 70. The total sits at -30, a step of 100,
    // which sets it off by 20.
    screen.txtFlip = &Line(panel, "FlipGold", tf::TrNoop("Flip bonus"), 230);
    screen.txtLevel = &Line(panel, "LevelReward", tf::TrNoop("Level reward"), 150);
    screen.txtTime = &Line(panel, "TimeBonus", tf::TrNoop("Time bonus"), 70);
    screen.txtTotal = &Line(panel, "Total", tf::TrNoop("Total"), -30);
    BuildFailChoices(screen, panel);
    screen.failSound = &ScreenKit::Sound(root, "audio/time_up");
    // Runs at show-start and not at build time, because the figures belong to the race that has
    // just ended.
    screen.onShowStart.Add([&screen] {
        screen.SetLevelData();
        screen.FailSound();
    });
    return screen;
}

// Differs from the fail screen in that both choices are bound straight to onClick and no
// ButtonReward is attached here; what the video does is left to OnContinue.
UITimeUp& BuildTimeUp(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UITimeUp");
    auto& screen = root.AddComponent<UITimeUp>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Result;
    ScreenKit::Dim(root);
    tf::SceneObject& panel = ScreenKit::Window(root, {0, 0}, {1200, 860}, tf::Tr("TIME'S UP")).gameObject();
    tf::RectTransform& ask = UiBuild::Place(panel, "Offer", {0.5f, 0.5f}, {0, 200}, {1100, 80});
    tf::Text& offer = UiBuild::Label(ask, tf::Tr("Watch a video to ride on with more time"),
                                     {46, glm::vec4(0.92f), tf::TextAnchor::MiddleCenter, false});
    offer.resizeTextForBestFit = true; // French and Russian run longer: a little smaller, one line
    offer.resizeTextMinSize = 36;
    // The upper bound equals the label's own size, so a caption that fits keeps 46 and only longer
    // ones shrink, down to 36.
    offer.resizeTextMaxSize = 46;
    tf::RectTransform& extra = UiBuild::Place(panel, "ExtraTime", {0.5f, 0.5f}, {0, 40}, {800, 240});
    screen.txtTime =
        &UiBuild::Label(extra, "+30", {170, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});
    tf::RectTransform& unit = UiBuild::Place(panel, "Seconds", {0.5f, 0.5f}, {0, -90}, {800, 70});
    UiBuild::Label(unit, tf::Tr("seconds"), {50, glm::vec4(0.92f), tf::TextAnchor::MiddleCenter, false});

    screen.btnContinue = &ContinueButton(panel, {-260, -280}, true);
    screen.btnContinue->onClick.Add([&screen] { screen.OnContinue(); });
    ScreenKit::Pulse(screen.btnContinue->gameObject());
    screen.btnReplay =
        &ScreenKit::BigButton(panel, {"BtnReplay", {0.5f, 0.5f}, {260, -280}, kChoiceSize, tf::Tr("REPLAY")});
    screen.btnReplay->onClick.Add([&screen] { screen.OnReplay(); });
    return screen;
}

// Stores no buttons in the screen, since each one is wired once here. The centres at 120, -55 and
// -230 are 175 apart, leaving 15 between buttons 160 high.
UIPause& BuildPause(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UIPause");
    auto& screen = root.AddComponent<UIPause>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Menu;
    ScreenKit::Dim(root);
    tf::SceneObject& panel = ScreenKit::Window(root, {0, 0}, {900, 880}, tf::Tr("PAUSED")).gameObject();
    // Passing false leaves out the video icon and the label shift, as resuming costs no advert.
    tf::Button& resume = ContinueButton(panel, {0, 120}, false);
    resume.onClick.Add([&screen] { screen.OnContinue(); });
    ScreenKit::BigButton(panel, {"BtnRetry", {0.5f, 0.5f}, {0, -55}, kChoiceSize, tf::Tr("RETRY")})
        .onClick.Add([&screen] { screen.OnRetry(); });
    tf::Button& home =
        ScreenKit::BigButton(panel, {"BtnHome", {0.5f, 0.5f}, {0, -230}, kChoiceSize, tf::Tr("HOME")});
    home.onClick.Add([&screen] { screen.OnHome(); });
    return screen;
}

} // namespace Pellam
