/*
 * Lists tappable buttons by filtering the engine's enabled, interactable ones by position and, on
 * request, by a raycast at their centre.
 */
#include "boot/autoplay/ShownButtons.h"

#include "engine/Engine.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"
#include "ui_kit/PopupBase.h"

namespace Pellam {

namespace {

/// Whether the topmost object at `centre` is the button or part of it.
bool Uncovered(const tf::UiSystem& ui, const tf::Button& button, glm::vec2 centre) {
    const auto hits = ui.RaycastAll(centre);
    if (hits.empty()) return false;
    // Climbs from the topmost hit, because that may be a child of the button, such as its label.
    for (const tf::Transform* at = &hits.front().gameObject->transform(); at; at = at->parent())
        if (&at->gameObject() == &button.gameObject()) return true;
    return false;
}

} // namespace

std::string PopupOf(const tf::Button& button) {
    // Starts at the button's own object, and the nearest popup wins when popups are nested.
    for (tf::Transform* at = &button.transform(); at; at = at->parent())
        if (at->gameObject().GetComponent<PopupBase>()) return at->gameObject().name();
    return {};
}

std::vector<ShownButton> ShownButtons(tf::Engine& engine, bool uncoveredOnly) {
    // A null `ui` switches the cover test off, so covered buttons are listed too.
    const tf::UiSystem* ui = uncoveredOnly ? engine.FindSystem<tf::UiSystem>() : nullptr;
    const glm::vec2 screen(engine.app().screenWidth, engine.app().screenHeight);
    std::vector<ShownButton> shown;
    for (tf::Button* button : engine.FindObjectsOfType<tf::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        const auto* rect = button->gameObject().GetComponent<tf::RectTransform>();
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the middle.
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
        if (ui && !Uncovered(*ui, *button, centre)) continue;
        shown.push_back({button, PopupOf(*button), centre});
    }
    return shown;
}

} // namespace Pellam
