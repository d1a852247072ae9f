/*
 * Builds the settings popup in code and wires its buttons. BuildSetting makes the root with its
 * UISetting, opens the window and puts one GameSetting on it; the row builders then fill that
 * panel's pointers and sprites and bind the buttons to its Change methods. The privacy button and
 * CLOSE go to the UISetting instead. Handlers capture the panel or the screen by reference, so
 * both components must live as long as the buttons in their tree.
 */
#include "ads/MrecOnScreen.h"
#include "art/FlagArt.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/gates/GateKit.h"
#include "screens/menu/GameSetting.h"
#include "screens/menu/MenuLayouts.h"
#include "screens/menu/SwitchCaptions.h"
#include "screens/menu/SwitchSprites.h"
#include "screens/menu/UISetting.h"
#include "screens/result/ScreenKit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

constexpr glm::vec4 kOn{0.25f, 0.75f, 0.35f, 1};
constexpr glm::vec4 kOff{0.40f, 0.42f, 0.48f, 1};
constexpr glm::vec4 kChoice{0.25f, 0.50f, 0.90f, 1}; ///< both ends are a choice, not on and off
constexpr float kRowHeight = 132;                    ///< a row is a thumb's touch tall: 44 dp
constexpr float kTarget = kRowHeight;
// Rows step down from here by kRowHeight: quality at 376, sound 244, music 112, controls -20, side
// -152 and ghost -284. Changing the height moves the five rows below the first.
constexpr float kFirstRow = 376; ///< just below the title (and its hidden counter), six rows above CLOSE

/// Lets a longer language's word shrink to `minimum` rather than wrap out of its box.
tf::Text& ShrinkToFit(tf::Text& text, int minimum) {
    // The label's own font size becomes the ceiling, so it has to be styled before this call. A
    // word that fits keeps that size.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = minimum;
    text.resizeTextMaxSize = text.fontSize;
    return text;
}

// The caption keeps to the left edge in a box 420 wide and shrinks from 52 to 36 at most. Callers
// anchor their controls to the right edge of the returned object, so their x offsets are negative.
tf::SceneObject& Row(tf::SceneObject& panel, const char* name, const char* caption, float y) {
    tf::RectTransform& row = UiBuild::Place(panel, name, {0.5f, 0.5f}, {0, y}, {1100, kRowHeight});
    tf::RectTransform& text = UiBuild::Place(row.gameObject(), "Name", {0, 0.5f}, {20, 0}, {420, 90});
    ShrinkToFit(UiBuild::Label(text, caption, {52, glm::vec4(0.95f), tf::TextAnchor::MiddleLeft, true}), 36);
    return row.gameObject();
}

/// A tap area of `size` (invisible, it takes the touch) around a picture of `pictureSize`.
tf::Button& Tap(tf::SceneObject& row, const char* name, glm::vec2 position, glm::vec2 size,
                glm::vec2 pictureSize, tf::Image*& picture) {
    // The pivot is the centre, so `position` is the middle of the tap area and not its edge.
    tf::RectTransform& rect = UiBuild::Place(row, name, {1, 0.5f}, position, size, {0.5f, 0.5f});
    UiBuild::Panel(rect, glm::vec4(0.0f), 0);
    tf::RectTransform& face = UiBuild::Place(rect.gameObject(), "Picture", {0.5f, 0.5f}, {0, 0}, pictureSize);
    picture = &face.gameObject().AddComponent<tf::Image>();
    // The picture lets touches through to the area around it, which carries the button and may be
    // larger than the picture.
    picture->raycastTarget = false;
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    // The button's visual feedback goes to the picture, because its own panel is fully transparent
    // and a tint there would not show.
    button.targetGraphic = picture;
    rect.gameObject().AddComponent<ButtonClick>();
    return button;
}

/// A switch picture that toggles on tap, with captions for its two ends; the chosen end's is lit.
tf::Image& Switch(tf::SceneObject& row, const char* name, const char* leftCaption, const char* rightCaption,
                  std::shared_ptr<const tf::Sprite> rightPicture, std::function<void()> onTap) {
    tf::Image* image = nullptr;
    // The tap area is 132 tall around a picture of 110, which gives 11 extra units of touch above
    // and below.
    Tap(row, name, {-250, 0}, {240, kTarget}, {240, 110}, image).onClick.Add(std::move(onTap));
    const UiBuild::LabelStyle style{40, glm::vec4(0.85f), tf::TextAnchor::MiddleCenter, true};
    auto& captions = image->gameObject().AddComponent<SwitchCaptions>();
    captions.picture = image;
    // This has to be the same shared sprite the panel puts in the picture for the right end:
    // SwitchCaptions compares the two, and a lookalike would count as left.
    captions.rightPicture = std::move(rightPicture);
    // Measured from the row's right edge, the left caption spans -545 to -375, the switch -370 to
    // -130 and the right caption -130 to 40. The last runs 40 past the row but stays inside the
    // 1300 wide window, so widening one part means moving its neighbours.
    captions.left = &ShrinkToFit(
        UiBuild::Label(UiBuild::Place(row, "Left", {1, 0.5f}, {-460, 0}, {170, 90}, {0.5f, 0.5f}),
                       leftCaption, style),
        28);
    captions.right = &ShrinkToFit(
        UiBuild::Label(UiBuild::Place(row, "Right", {1, 0.5f}, {-45, 0}, {170, 90}, {0.5f, 0.5f}),
                       rightCaption, style),
        28);
    return *image;
}

// The quality name sits between two arrows that step ChangeQuality by -1 and 1. The text given
// here is a placeholder of typical length, and the panel keeps the pointer to it.
void BuildQuality(GameSetting& panel, tf::SceneObject& row) {
    tf::Image* picture = nullptr;
    panel.btnPrev = &Tap(row, "BtnPrevQuality", {-600, 0}, glm::vec2(kTarget), {110, 110}, picture);
    // `picture` is overwritten by the next Tap, so the left arrow's sprite has to be set before
    // the right arrow is built.
    picture->sprite = UiBuild::Skin().Sprite(UiSprite::ArrowLeft);
    panel.btnPrev->onClick.Add([&panel] { panel.ChangeQuality(-1); });
    tf::RectTransform& name = UiBuild::Place(row, "Quality", {1, 0.5f}, {-330, 0}, {420, 90}, {0.5f, 0.5f});
    panel.txtQuality = &ShrinkToFit(
        UiBuild::Label(name, "High Quality", {50, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true}), 36);
    panel.btnNext = &Tap(row, "BtnNextQuality", {-60, 0}, glm::vec2(kTarget), {110, 110}, picture);
    picture->sprite = UiBuild::Skin().Sprite(UiSprite::ArrowRight);
    panel.btnNext->onClick.Add([&panel] { panel.ChangeQuality(1); });
}

void BuildToggles(GameSetting& panel, tf::SceneObject& window) {
    // The sprites come before the switches because Switch takes its right-end sprite by value:
    // built the other way round, the captions would hold an empty pointer. Sound, music and ghost
    // share one pair.
    panel.soundOn = panel.musicOn = panel.ghostOn = SwitchSprite(true, kOn);
    panel.soundOff = panel.musicOff = panel.ghostOff = SwitchSprite(false, kOff);
    // Knob left goes with the left caption and knob right with the right one: Tilt shows
    // controlSteer, Buttons shows controlButton. Swapping the captions means swapping these too.
    panel.controlSteer = panel.directLeft = SwitchSprite(false, kChoice);
    panel.controlButton = panel.directRight = SwitchSprite(true, kChoice);
    const float top = kFirstRow;
    panel.imgSound =
        &Switch(Row(window, "Sound", tf::TrNoop("Sound"), top - kRowHeight), "BtnSound", tf::TrNoop("Off"),
                tf::TrNoop("On"), panel.soundOn, [&panel] { panel.ChangeSound(); });
    panel.imgMusic =
        &Switch(Row(window, "Music", tf::TrNoop("Music"), top - 2 * kRowHeight), "BtnMusic",
                tf::TrNoop("Off"), tf::TrNoop("On"), panel.musicOn, [&panel] { panel.ChangeMusic(); });
    panel.imgControl = &Switch(Row(window, "Control", tf::TrNoop("Controls"), top - 3 * kRowHeight),
                               "BtnControl", tf::TrNoop("Tilt"), tf::TrNoop("Buttons"), panel.controlButton,
                               [&panel] { panel.ChangeDriver(); });
    panel.imgDirect = &Switch(Row(window, "Side", tf::TrNoop("Control side"), top - 4 * kRowHeight),
                              "BtnDirect", tf::TrNoop("Left"), tf::TrNoop("Right"), panel.directRight,
                              [&panel] { panel.ChangeDirect(); });
    panel.imgGhost =
        &Switch(Row(window, "Ghost", tf::TrNoop("Ghost"), top - 5 * kRowHeight), "BtnGhost",
                tf::TrNoop("Off"), tf::TrNoop("On"), panel.ghostOn, [&panel] { panel.ChangeGhost(); });
}

/// Left of CLOSE along the bottom: the language's flag and own name between two arrows.
void BuildLanguageRow(GameSetting& panel, tf::SceneObject& window) {
    // The row is 700 wide and centred 300 left of the window's middle, so it runs from -650, the
    // window's left edge, to 50.
    tf::SceneObject& row =
        UiBuild::Place(window, "LanguageRow", {0.5f, 0}, {-300, 108}, {700, kRowHeight}, {0.5f, 0.5f})
            .gameObject();
    tf::Image* picture = nullptr;
    // From the row's right edge the parts span -700 to -568 for this arrow, -557 to -473 for the
    // flag, -465 to -165 for the name and -132 to 0 for the next arrow. They fill the row without
    // overlapping.
    tf::Button& prev = Tap(row, "BtnPrevLanguage", {-634, 0}, glm::vec2(kTarget), {110, 110}, picture);
    picture->sprite = UiBuild::Skin().Sprite(UiSprite::ArrowLeft);
    prev.onClick.Add([&panel] { panel.ChangeLanguage(-1); });
    tf::RectTransform& flag = UiBuild::Place(row, "Flag", {1, 0.5f}, {-515, 0}, {84, 56}, {0.5f, 0.5f});
    panel.imgLanguage = &flag.gameObject().AddComponent<tf::Image>();
    panel.imgLanguage->raycastTarget = false;
    panel.flags = BuildFlags();
    tf::RectTransform& name = UiBuild::Place(row, "Language", {1, 0.5f}, {-315, 0}, {300, 110}, {0.5f, 0.5f});
    panel.txtLanguage = &UiBuild::Label(name, "", {44, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});
    panel.txtLanguage->resizeTextForBestFit = true; // "Bahasa Indonesia" in two lines
    panel.txtLanguage->resizeTextMinSize = 30;
    panel.txtLanguage->resizeTextMaxSize = 44;
    tf::Button& next = Tap(row, "BtnNextLanguage", {-66, 0}, glm::vec2(kTarget), {110, 110}, picture);
    picture->sprite = UiBuild::Skin().Sprite(UiSprite::ArrowRight);
    next.onClick.Add([&panel] { panel.ChangeLanguage(1); });
}

} // namespace

UISetting& BuildSetting(tf::SceneObject& container) {
    tf::SceneObject& root = ScreenKit::PopupRoot(container, "UISetting");
    auto& screen = root.AddComponent<UISetting>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Menu;
    ScreenKit::Dim(root);
    tf::RectTransform& window = ScreenKit::Window(root, {0, 0}, {1300, 1076}, tf::Tr("SETTINGS"));
    auto& panel = window.gameObject().AddComponent<GameSetting>();
    // The panel component has to exist before the rows, since their builders store into it and
    // their handlers refer to it.
    BuildQuality(panel, Row(window.gameObject(), "QualityRow", tf::TrNoop("Graphics"), kFirstRow));
    BuildToggles(panel, window.gameObject());
    BuildLanguageRow(panel, window.gameObject());

    // Nothing shows where the debug counter is: the title's left half takes the taps, clear of the
    // quality arrows just below it.
    tf::RectTransform& debug =
        UiBuild::Place(window.gameObject(), "BtnDebug", {0.5f, 1}, {-350, -30}, {400, kTarget});
    // The transparent panel gives the button a surface to be hit on. It spans -550 to -150 across
    // the window, while the left quality arrow starts at -116.
    UiBuild::Panel(debug, glm::vec4(0.0f), 0);
    debug.gameObject().AddComponent<tf::Button>().onClick.Add([&panel] { panel.CountDebug(); });

    // The bottom row: the language, the privacy options and CLOSE.
    screen.btnPrivacy = &GateKit::SecondButton(window.gameObject(), "BtnPrivacy", {0.5f, 0}, {175, 108},
                                               {240, 144}, "Privacy options", 30);
    screen.btnPrivacy->onClick.Add([&screen] { screen.OnPrivacyOptions(); });
    tf::Button& close = ScreenKit::BigButton(
        window.gameObject(), {"BtnClose", {0.5f, 0}, {482, 108}, {360, 144}, tf::Tr("CLOSE")});
    close.onClick.Add([&screen] { screen.OnClose(); });
    return screen;
}

} // namespace Pellam
