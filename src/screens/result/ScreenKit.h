#pragma once
/// Builders shared by the layouts of the end-of-race and menu screens (1920 x 1080 canvas units):
/// an inactive full-screen popup root, a dimmed backdrop that takes every touch, a skinned window
/// with its title, big skinned buttons with a label (named by the caller, "Btn<Action>"), icons,
/// the pulse that marks an offered button, and sounds. Each returns the new piece.

#include "art/UiSkin.h"

#include <glm/glm.hpp>
#include <string>

namespace tf {
class Button;
class Image;
class PropertyAnimator;
class RectTransform;
class SceneObject;
class Text;
} // namespace tf

namespace Pellam {

class SoundFx;

namespace ScreenKit {

inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr glm::vec4 kGreen{0.45f, 1.0f, 0.55f, 1.0f}; ///< tint of continue buttons

tf::SceneObject& PopupRoot(tf::SceneObject& container, const char* name);
void Dim(tf::SceneObject& root, float alpha = 0.65f);
/// A panel centred at `position` with `title` along its top edge.
tf::RectTransform& Window(tf::SceneObject& root, glm::vec2 position, glm::vec2 size,
                          const std::string& title);

struct ButtonDef {
    std::string name;
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{420, 140};
    std::string label;
    glm::vec4 tint{1.0f};
    int fontSize = 56;
};
/// A pressed-sprite button with a click sound; its label is the child "Text".
tf::Button& BigButton(tf::SceneObject& parent, const ButtonDef& def);
/// The button's label.
tf::Text& LabelOf(tf::Button& button);
/// A square icon of the skin that lets touches through.
tf::Image& Icon(tf::SceneObject& parent, const char* name, UiSprite sprite, glm::vec2 anchor,
                glm::vec2 position, float size);
/// A disabled pulse on the object; enabling it makes the object pulse.
tf::PropertyAnimator& Pulse(tf::SceneObject& object);
/// A sound on the object from a content clip ("audio/win"); silent without an audio system.
SoundFx& Sound(tf::SceneObject& object, const char* clip);

} // namespace ScreenKit
} // namespace Pellam
