#pragma once
/// Pieces the garage layouts share: skinned buttons with a label and an optional icon, and
/// copies of the skin's panel in a fixed colour (for sprites that must differ, not tints), sounds.

#include "art/UiSkin.h"
#include "ui_kit/UiBuild.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tf {
class Button;
class RectTransform;
class SceneObject;
class Text;
struct Sprite;
} // namespace tf

namespace Pellam {
class SoundFx;
}

namespace Pellam::GarageLayout {

inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr glm::vec4 kShade{0.05f, 0.06f, 0.10f, 0.55f};

struct ButtonLook {
    ButtonLook(std::string label, int fontSize, std::optional<UiSprite> icon = std::nullopt)
        : label(std::move(label)), fontSize(fontSize), icon(icon) {}

    std::string label;
    int fontSize = 48;
    std::optional<UiSprite> icon; ///< drawn left of the label
    UiSprite face = UiSprite::ButtonUp;
};

struct MadeButton {
    tf::Button& button;
    tf::Text& label;
    tf::RectTransform& rect;
};

/// A button object named `name` with a pressed look and the click sound, calling `onClick` (none:
/// the caller binds the click, e.g. through an advert button).
MadeButton Button(tf::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, const ButtonLook& look, std::function<void()> onClick);

/// The skin's panel sprite recoloured to `rgb` (alpha kept).
std::shared_ptr<const tf::Sprite> PanelIn(glm::vec3 rgb, std::string name);

/// A sound effect on `object` playing the built-in clip `clip` (silent without audio).
SoundFx& Sound(tf::SceneObject& object, const char* clip);

/// A dimmed full-screen layer behind a dialog that swallows touches.
void Dim(tf::SceneObject& root, float alpha = 0.6f);

} // namespace Pellam::GarageLayout
