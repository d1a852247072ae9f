#pragma once
/// Small builders for screen layouts written in code: rectangles placed by an anchor point,
/// stretched rectangles, panels (rounded, tinted images), images of the game's UI skin and labels. Positions
/// and sizes are canvas units; `anchor` is both the point of the parent the rectangle hangs from and its
/// pivot unless a pivot is given. Each returns the new component; its object is a child of `parent`.

#include "art/UiSkin.h"
#include "ui/TextLayout.h"

#include <glm/glm.hpp>
#include <string>

namespace tf {
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace tf

namespace Pellam::UiBuild {

tf::RectTransform& Place(tf::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size);
tf::RectTransform& Place(tf::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, glm::vec2 pivot);
/// Fills the parent.
tf::RectTransform& Stretch(tf::SceneObject& parent, std::string name);

/// A rounded rectangle of `colour` that takes touches (`radius` 0: square corners).
tf::Image& Panel(tf::RectTransform& rect, glm::vec4 colour, int radius = 24);

/// The game's UI skin, shared by every layout (main thread).
UiSkin& Skin();
/// An image of a skin sprite that takes touches; 9-sliced when the sprite has borders.
tf::Image& Skinned(tf::RectTransform& rect, UiSprite sprite, glm::vec4 colour = glm::vec4(1.0f));

struct LabelStyle {
    int fontSize = 40;
    glm::vec4 colour{1.0f};
    tf::TextAnchor alignment = tf::TextAnchor::MiddleCenter;
    bool bold = false;
};
/// A text that does not take touches, filling `rect`. One of the game's texts (as tf::Tr gave it, or
/// its English) is localized: it follows language changes.
tf::Text& Label(tf::RectTransform& rect, std::string text, const LabelStyle& style);

} // namespace Pellam::UiBuild
