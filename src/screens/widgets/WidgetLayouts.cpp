/*
 * Builds two popup trees in code, each from an inactive root that carries the popup component,
 * with panels and labels placed beneath it. The builders then wire the pieces the popup uses
 * later: the toast gets its label and sound source, the notice gets a button that calls back into
 * it. Sizes and positions are canvas layout values, so a child must be resized together with its
 * panel.
 */
#include "screens/widgets/WidgetLayouts.h"

#include "ads/MrecOnScreen.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "screens/widgets/UINotify.h"
#include "screens/widgets/UIToast.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

tf::SceneObject& PopupRoot(tf::SceneObject& container, const char* name) {
    tf::SceneObject& root = container.engine().CreateObject(name, &container);
    // Deactivated before the popup component is added, so the tree is completed without the popup
    // being shown half built.
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    return root;
}

} // namespace

UIToast& BuildToast(tf::SceneObject& container) {
    tf::SceneObject& root = PopupRoot(container, "UIToast");
    auto& toast = root.AddComponent<UIToast>();
    tf::RectTransform& panel =
        UiBuild::Place(root, "Panel", {0.5f, 0}, {0, 330}, {1100, 130}); // above the race controls
    // The toast lies over live screens, so its panel must not catch touches meant for the controls
    // below.
    UiBuild::Skinned(panel, UiSprite::Panel).raycastTarget = false;
    tf::RectTransform& text =
        UiBuild::Place(panel.gameObject(), "Message", {0.5f, 0.5f}, {0, 0}, {1040, 110});
    // Starts blank because UIToast::Toast fills in the text each time. The 1040 x 110 label leaves
    // 30 units free at the sides of the panel and 10 above and below.
    toast.message = &UiBuild::Label(text, "", {44, glm::vec4(1), tf::TextAnchor::MiddleCenter, false});
    auto& sound = root.AddComponent<tf::AudioSource>();
    // UIToast plays the sound itself from its show-completed callback; playing on wake would sound
    // it too early.
    sound.playOnAwake = false;
    // Without an audio system the source simply keeps no clip, and the toast still works as a
    // message.
    if (tf::AudioSystem* audio = tf::AudioSystem::Of(root.engine()))
        sound.SetClip(audio->LoadClip("audio/click"));
    toast.audioSource = &sound;
    return toast;
}

UINotify& BuildNotify(tf::SceneObject& container) {
    tf::SceneObject& root = PopupRoot(container, "UINotify");
    auto& notify = root.AddComponent<UINotify>();
    root.AddComponent<MrecOnScreen>().slot = MrecOnScreen::Slot::Menu;
    // Made before the panel, so the panel and its button are drawn over the dimming.
    UiBuild::Panel(UiBuild::Stretch(root, "Dim"), {0, 0, 0, 0.6f}, 0);
    tf::RectTransform& panel = UiBuild::Place(root, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 560});
    UiBuild::Skinned(panel, UiSprite::Panel);
    tf::RectTransform& title = UiBuild::Place(panel.gameObject(), "Title", {0.5f, 1}, {0, -40}, {900, 90});
    UiBuild::Label(title, tf::Tr("Notice"), {64, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    tf::RectTransform& body =
        UiBuild::Place(panel.gameObject(), "Message", {0.5f, 0.5f}, {0, 20}, {880, 200});
    UiBuild::Label(body, tf::Tr("Your journey starts again from level 1."),
                   {44, glm::vec4(0.9f), tf::TextAnchor::MiddleCenter, false});
    tf::RectTransform& ok = UiBuild::Place(panel.gameObject(), "Done", {0.5f, 0}, {0, 40}, {320, 110});
    tf::Image& face = UiBuild::Skinned(ok, UiSprite::ButtonUp);
    tf::RectTransform& okText = UiBuild::Stretch(ok.gameObject(), "Text");
    UiBuild::Label(okText, tf::Tr("OK"), {52, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    auto& button = ok.gameObject().AddComponent<tf::Button>();
    button.transition = tf::Transition::SpriteSwap;
    // The sprite swap acts on this image, so the button shows its pressed picture on the same face
    // that carries the label.
    button.targetGraphic = &face;
    button.spriteState.pressedSprite = UiBuild::Skin().Sprite(UiSprite::ButtonPressed);
    // Holding the notice by reference relies on the button living under the same root, so both go
    // away together.
    button.onClick.Add([&notify] { notify.OnDone(); });
    ok.gameObject().AddComponent<ButtonClick>();
    return notify;
}

} // namespace Pellam
