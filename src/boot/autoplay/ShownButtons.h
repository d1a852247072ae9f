#pragma once
/// The buttons a finger could tap right now: active and interactable, their centre on the screen
/// and not covered there by anything else that takes touches. Shared by the built-in players.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace tf {
class Button;
class Engine;
} // namespace tf

namespace Pellam {

struct ShownButton {
    tf::Button* button = nullptr;
    std::string popup; ///< the popup it belongs to ("" for none)
    glm::vec2 centre{0.0f};
};

/// `uncoveredOnly`: leave out buttons whose centre another object takes (needs the UI system).
std::vector<ShownButton> ShownButtons(tf::Engine& engine, bool uncoveredOnly);

/// The name of the popup a button belongs to ("" for none).
std::string PopupOf(const tf::Button& button);

} // namespace Pellam
