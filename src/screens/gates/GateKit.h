#pragma once
/// Builders shared by the gate screens, the consent form and the review card (1920 x 1080 canvas
/// units): translated labels that shrink to fit their box (a translation may run longer than the
/// English), skinned buttons with such a label, a canvas of its own over the game's, and a switch.

#include "ui_kit/UiBuild.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

namespace tf {
class Button;
class Image;
class SceneObject;
class Text;
class RectTransform;
} // namespace tf

namespace Pellam::GateKit {

inline constexpr glm::vec4 kInk{0.10f, 0.11f, 0.16f, 1};
inline constexpr glm::vec4 kSoft{0.82f, 0.85f, 0.92f, 1};
inline constexpr glm::vec4 kQuiet{0.55f, 0.60f, 0.72f, 1}; ///< quiet words (countdowns, notes)

/// tf::Tr(english) in `rect` (nothing for ""), shrinking down to 60 % of the style's size to fit and
/// following language changes. The extractor knows these helpers: their English literals are messages.
tf::Text& Words(tf::RectTransform& rect, std::string_view english, const UiBuild::LabelStyle& style);
/// A skinned button named `name`, centred at `position` under `anchor`, with a translated label that
/// follows language changes.
tf::Button& Button(tf::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, std::string_view english, glm::vec4 tint = glm::vec4(1.0f),
                   int fontSize = 50);
/// A second choice beside a Button: a framed dark face with white words, the same size to touch.
tf::Button& SecondButton(tf::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, std::string_view english, int fontSize = 44);
/// The gates' countdown line, "Auto close and show later in {0}s", in `line`, following language
/// changes. Composed again only when `secondsLeft` differs from `shown`, which it then updates.
void Countdown(tf::Text& line, int secondsLeft, int& shown);
/// Makes `root` a canvas drawn over the game's at `sortingOrder`, scaled from 1920 x 1080.
void OverlayCanvas(tf::SceneObject& root, int sortingOrder);
/// An on/off switch picture (the settings' look) that flips on tap; `onTap` gets the new value.
struct Switch {
    tf::Button* button = nullptr;
    tf::Image* picture = nullptr;
    bool on = false;
    void Set(bool value);
};
Switch& MakeSwitch(tf::SceneObject& parent, const char* name, glm::vec2 position, Switch& made);

} // namespace Pellam::GateKit
