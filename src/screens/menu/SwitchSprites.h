#pragma once
/// The pictures of the settings toggles, drawn once per look and shared: a rounded track with a
/// round knob at its left or right end (anti-aliased, 240 x 110 pixels). Main thread only.

#include <glm/glm.hpp>
#include <memory>

namespace tf {
struct Sprite;
}

namespace Pellam {

std::shared_ptr<const tf::Sprite> SwitchSprite(bool knobRight, glm::vec4 trackColour);

} // namespace Pellam
