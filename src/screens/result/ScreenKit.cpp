/*
 * Assembles the common pieces of the popups from the lower-level UiBuild helpers and the skin. A
 * layout starts with PopupRoot, adds Dim and Window to it, and then places buttons and icons on
 * the panel that Window returns. The pieces are owned by the object tree, so the returned
 * references are valid only while their objects exist.
 */
#include "screens/result/ScreenKit.h"

#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "render/PropertyAnimator.h"
#include "screens/widgets/WindowFit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/UiBuild.h"
#include "ui_kit/audio/SoundFx.h"

namespace Pellam::ScreenKit {

// The root is switched off before any component is added, so whatever a layout attaches lands on
// an inactive object.
tf::SceneObject& PopupRoot(tf::SceneObject& container, const char* name) {
    tf::SceneObject& root = container.engine().CreateObject(name, &container);
    root.SetActive(false);
    root.AddComponent<tf::RectTransform>().Stretch();
    return root;
}

// On a 1920 by 1080 canvas the backdrop reaches 2040 units past each side and 1460 past the top
// and bottom.
void Dim(tf::SceneObject& root, float alpha) {
    // Far larger than the screen, so the slide of the popup never uncovers the race behind it.
    tf::RectTransform& dim = UiBuild::Place(root, "Dim", {0.5f, 0.5f}, {0, 0}, {6000, 4000});
    UiBuild::Panel(dim, {0.02f, 0.03f, 0.06f, alpha}, 0);
}

tf::RectTransform& Window(tf::SceneObject& root, glm::vec2 position, glm::vec2 size,
                          const std::string& title) {
    tf::RectTransform& panel = UiBuild::Place(root, "Panel", {0.5f, 0.5f}, position, size);
    UiBuild::Skinned(panel, UiSprite::Panel);
    panel.gameObject().AddComponent<WindowFit>(); // a bottom banner or a short screen leaves less room
    // Anchored to the middle of the top edge. Taking 80 off the width leaves 40 on each side, so a
    // 1540 window gets a 1460 title.
    tf::RectTransform& head =
        UiBuild::Place(panel.gameObject(), "Title", {0.5f, 1}, {0, -30}, {size.x - 80, 120});
    UiBuild::Label(head, title, {84, kGold, tf::TextAnchor::MiddleCenter, true});
    return panel;
}

tf::Button& BigButton(tf::SceneObject& parent, const ButtonDef& def) {
    tf::RectTransform& rect =
        UiBuild::Place(parent, def.name, def.anchor, def.position, def.size, {0.5f, 0.5f});
    tf::Image& face = UiBuild::Skinned(rect, UiSprite::ButtonUp, def.tint);
    // The name "Text" is a contract: LabelOf and the continue button of the fail layouts find the
    // label by it.
    tf::RectTransform& text = UiBuild::Stretch(rect.gameObject(), "Text");
    UiBuild::Label(text, def.label, {def.fontSize, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    button.transition = tf::Transition::SpriteSwap;
    // The sprite swap needs the face as its target; without it the pressed sprite would have no
    // image to go on.
    button.targetGraphic = &face;
    button.spriteState.pressedSprite = UiBuild::Skin().Sprite(UiSprite::ButtonPressed);
    rect.gameObject().AddComponent<ButtonClick>();
    return button;
}

// Works only on buttons that have a "Text" child with a text component, as BigButton makes them,
// because neither lookup is checked.
tf::Text& LabelOf(tf::Button& button) {
    return *button.transform().Find("Text")->gameObject().GetComponent<tf::Text>();
}

tf::Image& Icon(tf::SceneObject& parent, const char* name, UiSprite sprite, glm::vec2 anchor,
                glm::vec2 position, float size) {
    tf::RectTransform& rect = UiBuild::Place(parent, name, anchor, position, glm::vec2(size), {0.5f, 0.5f});
    tf::Image& image = UiBuild::Skinned(rect, sprite);
    image.raycastTarget = false;
    return image;
}

tf::PropertyAnimator& Pulse(tf::SceneObject& object) {
    auto& pulse = object.AddComponent<tf::PropertyAnimator>(tf::AnimationClip::Pulse(1.08f, 0.8f), false);
    // Unscaled time keeps the pulse moving when game time is slowed or stopped.
    pulse.unscaledTime = true;
    pulse.SetEnabled(false);
    return pulse;
}

SoundFx& Sound(tf::SceneObject& object, const char* clip) {
    auto& sound = object.AddComponent<SoundFx>();
    // The component is returned even without an audio system, so callers can store it
    // unconditionally.
    if (tf::AudioSystem* audio = tf::AudioSystem::Of(object.engine()))
        sound.soundClip = audio->LoadClip(clip);
    return sound;
}

} // namespace Pellam::ScreenKit
