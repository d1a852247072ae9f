#pragma once
/// Small builders the house adverts' stages share: rectangles hung from an anchor, pictures and
/// words, and the UI skin they draw with. Each returns the new component on a child of `parent`.

#include "art/UiSkin.h"
#include "render/DrawList2D.h"
#include "ui/TextLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace tf {
class Image;
class RectTransform;
class SceneObject;
class Text;
struct Sprite;
} // namespace tf

namespace Pellam::HouseAdWidgets {

/// A sprite of a freshly painted picture; a GL renderer keeps only its GPU copy once uploaded.
std::shared_ptr<const tf::Sprite> SpriteOf(tf::ImageData image);
/// `anchor` is both the parent's point and the rectangle's pivot.
tf::RectTransform& Place(tf::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size);
tf::Image& Picture(tf::RectTransform& rect, std::shared_ptr<const tf::Sprite> sprite, bool sliced = false);
tf::Text& Words(tf::RectTransform& rect, int size, glm::vec4 colour, bool bold,
                tf::TextAnchor alignment = tf::TextAnchor::MiddleLeft);
UiSkin& Skin();

} // namespace Pellam::HouseAdWidgets
