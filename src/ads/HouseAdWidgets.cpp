/*
 * Builds an advert's UI tree piece by piece: Place makes a child object with a rectangle, and
 * Picture or Words then adds its component to that same object, so callers nest the calls and tune
 * the reference they get back.
 */
#include "ads/HouseAdWidgets.h"

#include "engine/Engine.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Sprite.h"
#include "ui/Text.h"

namespace Pellam::HouseAdWidgets {

std::shared_ptr<const tf::Sprite> SpriteOf(tf::ImageData image) {
    image.releaseAfterUpload = true; // painted once for this advert and only ever drawn
    return tf::Sprite::FromImage(std::make_shared<const tf::ImageData>(std::move(image)));
}

tf::RectTransform& Place(tf::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
    tf::SceneObject& object = parent.engine().CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<tf::RectTransform>();
    // Both anchors are the same point, so the rectangle does not stretch with its parent and the
    // size delta is its whole size.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

tf::Image& Picture(tf::RectTransform& rect, std::shared_ptr<const tf::Sprite> sprite, bool sliced) {
    auto& image = rect.gameObject().AddComponent<tf::Image>();
    image.sprite = std::move(sprite);
    if (sliced) image.type = tf::ImageType::Sliced;
    return image;
}

tf::Text& Words(tf::RectTransform& rect, int size, glm::vec4 colour, bool bold, tf::TextAnchor alignment) {
    auto& text = rect.gameObject().AddComponent<tf::Text>();
    text.fontSize = size;
    text.color = colour;
    text.alignment = alignment;
    text.raycastTarget = false;
    if (bold) text.font = tf::Font::Default(true);
    return text;
}

UiSkin& Skin() {
    // Built on the first call and shared by every later one.
    static UiSkin skin;
    return skin;
}

} // namespace Pellam::HouseAdWidgets
