/*
 * Builds the common pieces of the gate screens: labels that shrink to fit, two button styles, a
 * countdown line, an overlay canvas and a switch. Label, buttons and switch are assembled from
 * UiBuild and ScreenKit parts, and the texts are handed to the localization layer as English
 * messages, so they can be composed again in another language. Nothing is kept here between calls:
 * what must last lives in the scene objects or in the caller's own variables, such as the `shown`
 * number of a countdown or the Switch struct.
 */
#include "screens/gates/GateKit.h"

#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/menu/SwitchSprites.h"
#include "screens/result/ScreenKit.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"

#include <fmt/format.h>

namespace Pellam::GateKit {

namespace {
constexpr glm::vec4 kOn{0.25f, 0.75f, 0.35f, 1};
constexpr glm::vec4 kOff{0.40f, 0.42f, 0.48f, 1};
} // namespace

tf::Text& Words(tf::RectTransform& rect, std::string_view english, const UiBuild::LabelStyle& style) {
    tf::Text& text = UiBuild::Label(rect, std::string(), style);
    // Follows the language whenever the gate was built; an empty text is filled in later by its
    // screen (an empty msgid is a catalogue's header).
    if (!english.empty()) text.SetLocalized(english);
    text.resizeTextForBestFit = true;
    // The smallest size is 60 % in whole numbers, and the multiplication has to come first: 36 * 3
    // / 5 gives 21, while 3 / 5 alone would be 0.
    text.resizeTextMaxSize = style.fontSize;
    text.resizeTextMinSize = style.fontSize * 3 / 5;
    return text;
}

tf::Button& Button(tf::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, std::string_view english, glm::vec4 tint, int fontSize) {
    tf::Button& button =
        ScreenKit::BigButton(parent, {name, anchor, position, size, std::string(english), tint, fontSize});
    tf::Text& label = ScreenKit::LabelOf(button);
    // Binds the label to the message rather than to one translation. Unlike in Words, `english` is
    // not checked for being empty here, so callers must pass a real message.
    label.SetLocalized(english);
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = fontSize;
    label.resizeTextMinSize = fontSize * 3 / 5;
    return button;
}

tf::Button& SecondButton(tf::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, std::string_view english, int fontSize) {
    tf::RectTransform& rect = UiBuild::Place(parent, name, anchor, position, size, {0.5f, 0.5f});
    tf::Image& face = UiBuild::Skinned(rect, UiSprite::Panel, {0.75f, 0.82f, 1.0f, 1});
    Words(UiBuild::Stretch(rect.gameObject(), "Text"), english,
          {fontSize, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    button.targetGraphic = &face;
    rect.gameObject().AddComponent<ButtonClick>();
    return button;
}

void Countdown(tf::Text& line, int secondsLeft, int& shown) {
    // The localized() test lets the first call through even when `shown` already equals the
    // number, as the line would otherwise stay blank.
    if (secondsLeft == shown && line.localized()) return;
    shown = secondsLeft;
    line.Localize([secondsLeft] {
        // The pattern is a translation found at run time, so fmt cannot check it while compiling;
        // each translation has to keep a valid {0}.
        return fmt::format(fmt::runtime(tf::Tr("Auto close and show later in {0}s")), secondsLeft);
    });
}

void OverlayCanvas(tf::SceneObject& root, int sortingOrder) {
    root.AddComponent<tf::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = root.AddComponent<tf::CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 1;
}

void Switch::Set(bool value) {
    on = value;
    if (picture) picture->sprite = SwitchSprite(on, on ? kOn : kOff);
}

Switch& MakeSwitch(tf::SceneObject& parent, const char* name, glm::vec2 position, Switch& made) {
    // A thumb-sized tap area around a smaller picture.
    tf::RectTransform& rect = UiBuild::Place(parent, name, {1, 0.5f}, position, {240, 136}, {0.5f, 0.5f});
    UiBuild::Panel(rect, glm::vec4(0.0f), 0);
    tf::RectTransform& face = UiBuild::Place(rect.gameObject(), "Picture", {0.5f, 0.5f}, {0, 0}, {190, 88});
    made.picture = &face.gameObject().AddComponent<tf::Image>();
    made.picture->raycastTarget = false;
    made.button = &rect.gameObject().AddComponent<tf::Button>();
    made.button->targetGraphic = made.picture;
    // The handler keeps a reference to `made`, so the caller's Switch must stay at the same
    // address for as long as the button can be tapped.
    made.button->onClick.Add([&made] { made.Set(!made.on); });
    rect.gameObject().AddComponent<ButtonClick>();
    // Comes after `picture` is assigned, because Set skips the drawing while it is null.
    made.Set(false);
    return made;
}

} // namespace Pellam::GateKit
