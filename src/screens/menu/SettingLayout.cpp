#include "engine/Engine.h"
#include "screens/menu/GameSetting.h"
#include "screens/menu/MenuLayouts.h"
#include "screens/menu/SwitchSprites.h"
#include "screens/menu/UISetting.h"
#include "screens/result/ScreenKit.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Pellam {

namespace {

constexpr glm::vec4 kOn{0.25f, 0.75f, 0.35f, 1};
constexpr glm::vec4 kOff{0.40f, 0.42f, 0.48f, 1};
constexpr glm::vec4 kChoice{0.25f, 0.50f, 0.90f, 1}; ///< both ends are a choice, not on and off
constexpr float kRowHeight = 118;

tf::SceneObject& Row(tf::SceneObject& panel, const char* name, const char* caption, float y) {
    tf::RectTransform& row = UiBuild::Place(panel, name, {0.5f, 0.5f}, {0, y}, {1100, kRowHeight - 10});
    tf::RectTransform& text = UiBuild::Place(row.gameObject(), "Name", {0, 0.5f}, {20, 0}, {420, 90});
    UiBuild::Label(text, caption, {52, glm::vec4(0.95f), tf::TextAnchor::MiddleLeft, true});
    return row.gameObject();
}

tf::Button& Tap(tf::RectTransform& rect) {
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    rect.gameObject().AddComponent<ButtonClick>();
    return button;
}

/// A switch picture that toggles on tap, with optional captions for its two ends.
tf::Image& Switch(tf::SceneObject& row, const char* name, const char* leftCaption, const char* rightCaption,
                  std::function<void()> onTap) {
    tf::RectTransform& rect = UiBuild::Place(row, name, {1, 0.5f}, {-250, 0}, {240, 110}, {0.5f, 0.5f});
    auto& image = rect.gameObject().AddComponent<tf::Image>();
    Tap(rect).onClick.Add(std::move(onTap));
    const UiBuild::LabelStyle style{40, glm::vec4(0.85f), tf::TextAnchor::MiddleCenter, false};
    if (*leftCaption)
        UiBuild::Label(UiBuild::Place(row, "Left", {1, 0.5f}, {-460, 0}, {170, 90}, {0.5f, 0.5f}),
                       leftCaption, style);
    if (*rightCaption)
        UiBuild::Label(UiBuild::Place(row, "Right", {1, 0.5f}, {-45, 0}, {170, 90}, {0.5f, 0.5f}),
                       rightCaption, style);
    return image;
}

void BuildQuality(GameSetting& panel, tf::SceneObject& row) {
    tf::RectTransform& prev =
        UiBuild::Place(row, "BtnPrevQuality", {1, 0.5f}, {-600, 0}, {110, 110}, {0.5f, 0.5f});
    UiBuild::Skinned(prev, UiSprite::ArrowLeft);
    panel.btnPrev = &Tap(prev);
    panel.btnPrev->onClick.Add([&panel] { panel.ChangeQuality(-1); });
    tf::RectTransform& name = UiBuild::Place(row, "Quality", {1, 0.5f}, {-330, 0}, {420, 90}, {0.5f, 0.5f});
    panel.txtQuality =
        &UiBuild::Label(name, "High Quality", {50, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});
    tf::RectTransform& next =
        UiBuild::Place(row, "BtnNextQuality", {1, 0.5f}, {-60, 0}, {110, 110}, {0.5f, 0.5f});
    UiBuild::Skinned(next, UiSprite::ArrowRight);
    panel.btnNext = &Tap(next);
    panel.btnNext->onClick.Add([&panel] { panel.ChangeQuality(1); });
}

void BuildToggles(GameSetting& panel, tf::SceneObject& window) {
    panel.soundOn = panel.musicOn = panel.ghostOn = SwitchSprite(true, kOn);
    panel.soundOff = panel.musicOff = panel.ghostOff = SwitchSprite(false, kOff);
    panel.controlSteer = panel.directLeft = SwitchSprite(false, kChoice);
    panel.controlButton = panel.directRight = SwitchSprite(true, kChoice);
    const float top = 280;
    panel.imgSound = &Switch(Row(window, "Sound", "Sound", top - kRowHeight), "BtnSound", "Off", "On",
                             [&panel] { panel.ChangeSound(); });
    panel.imgMusic = &Switch(Row(window, "Music", "Music", top - 2 * kRowHeight), "BtnMusic", "Off", "On",
                             [&panel] { panel.ChangeMusic(); });
    panel.imgControl = &Switch(Row(window, "Control", "Controls", top - 3 * kRowHeight), "BtnControl", "Tilt",
                               "Buttons", [&panel] { panel.ChangeDriver(); });
    panel.imgDirect = &Switch(Row(window, "Side", "Control side", top - 4 * kRowHeight), "BtnDirect", "Left",
                              "Right", [&panel] { panel.ChangeDirect(); });
    panel.imgGhost = &Switch(Row(window, "Ghost", "Ghost", top - 5 * kRowHeight), "BtnGhost", "Off", "On",
                             [&panel] { panel.ChangeGhost(); });
}

} // namespace

UISetting& BuildSetting(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UISetting");
    auto& screen = root.AddComponent<UISetting>();
    ScreenKit::Dim(root);
    tf::RectTransform& window = ScreenKit::Window(root, {0, 0}, {1300, 1040}, "SETTINGS");
    auto& panel = window.gameObject().AddComponent<GameSetting>();
    BuildQuality(panel, Row(window.gameObject(), "QualityRow", "Graphics", 280));
    BuildToggles(panel, window.gameObject());

    // Nothing shows where the debug counter is: the title takes the taps.
    tf::RectTransform& debug =
        UiBuild::Place(window.gameObject(), "BtnDebug", {0.5f, 1}, {0, -30}, {600, 120});
    UiBuild::Panel(debug, glm::vec4(0.0f), 0);
    Tap(debug).onClick.Add([&panel] { panel.CountDebug(); });

    tf::Button& close =
        ScreenKit::BigButton(window.gameObject(), {"BtnClose", {0.5f, 0}, {0, 80}, {420, 130}, "CLOSE"});
    close.onClick.Add([&screen] { screen.OnClose(); });
    return screen;
}

} // namespace Pellam
