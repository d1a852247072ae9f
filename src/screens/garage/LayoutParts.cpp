/*
 * Builds garage widgets out of UiBuild's placing and skinning helpers. Button assembles a face, an
 * optional icon, a label and the click handling on one new object and returns references into it,
 * so the result is usable only while that object lives. PanelIn produces a recoloured sprite from
 * a copy of the skin's panel, while Sound and Dim add a sound effect or a dark layer to an object
 * the caller supplies.
 */
#include "screens/garage/LayoutParts.h"

#include "audio/AudioSystem.h"
#include "engine/SceneObject.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"
#include "ui_kit/ButtonClick.h"
#include "ui_kit/audio/SoundFx.h"

namespace Pellam::GarageLayout {

MadeButton Button(tf::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, const ButtonLook& look, std::function<void()> onClick) {
    tf::RectTransform& rect = UiBuild::Place(parent, std::move(name), anchor, position, size);
    tf::Image& face = UiBuild::Skinned(rect, look.face);
    float textLeft = 0;
    if (look.icon) {
        // The icon is sized from the button's height: at a height of 100 it starts at 25 and is 62
        // wide, so the label's area begins at 87.
        const float side = size.y * 0.62f;
        tf::RectTransform& icon = UiBuild::Place(rect.gameObject(), "Icon", {0, 0.5f}, {size.y * 0.25f, 0},
                                                 glm::vec2(side), {0, 0.5f});
        UiBuild::Skinned(icon, *look.icon).raycastTarget = false;
        textLeft = size.y * 0.25f + side;
    }
    tf::RectTransform& text = UiBuild::Stretch(rect.gameObject(), "Text");
    // Moving only the left edge centres the label in the space beside the icon; without an icon
    // the offset is 0 and the label spans the whole face.
    text.SetOffsetMin({textLeft, 0});
    tf::Text& label =
        UiBuild::Label(text, look.label, {look.fontSize, glm::vec4(1), tf::TextAnchor::MiddleCenter, true});
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    button.transition = tf::Transition::SpriteSwap;
    button.targetGraphic = &face;
    // The pressed sprite belongs to the ButtonUp face; a button with another face gets no pressed
    // sprite here.
    if (look.face == UiSprite::ButtonUp)
        button.spriteState.pressedSprite = UiBuild::Skin().Sprite(UiSprite::ButtonPressed);
    // An empty function is not registered, because calling an empty std::function throws.
    if (onClick) button.onClick.Add(std::move(onClick));
    rect.gameObject().AddComponent<ButtonClick>();
    return {button, label, rect};
}

std::shared_ptr<const tf::Sprite> PanelIn(glm::vec3 rgb, std::string name) {
    const auto& panel = UiBuild::Skin().Sprite(UiSprite::Panel);
    // The pixels are copied because the panel's texture belongs to the shared skin; recolouring it
    // in place would change every user of that sprite.
    auto image = std::make_shared<tf::ImageData>(*panel->texture);
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
        // Keep the skin's light rim: scale the colour by the pixel's own brightness.
        const float light = (image->rgba[i] + image->rgba[i + 1] + image->rgba[i + 2]) / (3.0f * 255.0f);
        // The factor runs from 0.6 for a black pixel to 1.6 for a white one: a channel of 0.5
        // becomes 0.3 or 0.8. The clamp matters for bright colours, where 0.8 * 1.6 would exceed 1
        // and no longer fit a byte after scaling.
        const glm::vec3 shade = glm::clamp(rgb * (0.6f + light), 0.0f, 1.0f) * 255.0f;
        image->rgba[i] = static_cast<std::uint8_t>(shade.r);
        image->rgba[i + 1] = static_cast<std::uint8_t>(shade.g);
        image->rgba[i + 2] = static_cast<std::uint8_t>(shade.b);
    }
    return tf::Sprite::FromImage(std::move(image), std::move(name), panel->border);
}

SoundFx& Sound(tf::SceneObject& object, const char* clip) {
    auto& sound = object.AddComponent<SoundFx>();
    if (tf::AudioSystem* audio = tf::AudioSystem::Of(object.engine()))
        sound.soundClip = audio->LoadClip(clip);
    return sound;
}

void Dim(tf::SceneObject& root, float alpha) {
    UiBuild::Panel(UiBuild::Stretch(root, "Dim"), {0, 0, 0, alpha}, 0);
}

} // namespace Pellam::GarageLayout
