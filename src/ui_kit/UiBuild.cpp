/*
 * Helpers that build UI in code. Place and Stretch create a child object and return its rectangle;
 * Panel, Skinned and Label then add one graphic to such a rectangle and return it for further
 * changes.
 */
#include "ui_kit/UiBuild.h"

#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

#include <map>

namespace Pellam::UiBuild {

tf::RectTransform& Place(tf::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
    // The anchor doubles as the pivot, so the position is an inset from the matching corner:
    // anchor (1, 1) with position (-20, -10) puts the top right corner 20 left of and 10 below the
    // parent's.
    return Place(parent, std::move(name), anchor, position, size, anchor);
}

tf::RectTransform& Place(tf::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, glm::vec2 pivot) {
    tf::SceneObject& object = parent.engine().CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<tf::RectTransform>();
    // With both anchors on one point, the size delta set below is the actual size, whatever the
    // parent measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

tf::RectTransform& Stretch(tf::SceneObject& parent, std::string name) {
    tf::SceneObject& object = parent.engine().CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<tf::RectTransform>();
    rect.Stretch();
    return rect;
}

tf::Image& Panel(tf::RectTransform& rect, glm::vec4 colour, int radius) {
    // One sprite per corner radius, shared by every panel.
    static std::map<int, std::shared_ptr<const tf::Sprite>> sprites;
    auto& image = rect.gameObject().AddComponent<tf::Image>();
    if (radius > 0) {
        auto& sprite = sprites[radius];
        // Made on the first use of a radius and kept for the rest of the run. Radius 12 asks for a
        // size of 48, leaving 24 between the corners to stretch. A radius of 0 or less uses no
        // sprite.
        if (!sprite) sprite = tf::MakeRoundedRectSprite(radius * 4, radius);
        image.sprite = sprite;
        image.type = tf::ImageType::Sliced;
    }
    image.color = colour;
    return image;
}

UiSkin& Skin() {
    static UiSkin skin;
    return skin;
}

tf::Image& Skinned(tf::RectTransform& rect, UiSprite sprite, glm::vec4 colour) {
    auto& image = rect.gameObject().AddComponent<tf::Image>();
    image.sprite = Skin().Sprite(sprite);
    // Only a sprite with a border has corners to preserve; the others keep the image's default
    // type.
    if (InfoOf(sprite).border != glm::vec4(0.0f)) image.type = tf::ImageType::Sliced;
    image.color = colour;
    return image;
}

tf::Text& Label(tf::RectTransform& rect, std::string text, const LabelStyle& style) {
    auto& label = rect.gameObject().AddComponent<tf::Text>();
    // The argument is moved from here, so the lookup below has to read label.text.
    label.text = std::move(text);
    label.fontSize = style.fontSize;
    label.color = style.colour;
    label.alignment = style.alignment;
    // Keeps the text from catching clicks meant for a button beneath it.
    label.raycastTarget = false;
    if (style.bold) label.font = tf::Font::Default(true);
    // One of the game's texts (tf::Tr'd or English) follows the language; names and numbers do not.
    if (tf::Localization::Get().SourceOf(label.text)) label.SetLocalized(label.text);
    return label;
}

} // namespace Pellam::UiBuild
