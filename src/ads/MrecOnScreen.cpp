#include "ads/MrecOnScreen.h"

#include "ads/AdsController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

#include <array>
#include <fmt/format.h>

namespace Pellam {
namespace {

// Where a rectangle may go, in the order tried after its own place.
constexpr std::array<RectanglePosition, 6> kPlaces = {
    RectanglePosition::BottomLeft, RectanglePosition::BottomRight, RectanglePosition::TopLeft,
    RectanglePosition::TopRight,   RectanglePosition::Left,        RectanglePosition::Right};

} // namespace

std::string_view MrecOnScreen::SlotName() const {
    return slot == Slot::Menu ? "mrec_default" : "mrec_end_level";
}

void MrecOnScreen::Show(RectanglePosition at) const {
    AdsController* ads = AdsController::Instance;
    if (!ads) return;
    if (slot == Slot::Menu)
        ads->ShowMrecDefault(at);
    else
        ads->ShowMrecEndLevel(at);
}

void MrecOnScreen::OnEnable() {
    tried = 0;
    settled = false;
    shownAt = time().unscaledTime;
    Show(position);
}

void MrecOnScreen::OnDisable() {
    AdsController* ads = AdsController::Instance;
    if (!ads) return;
    if (slot == Slot::Menu)
        ads->HideMrecDefault();
    else
        ads->HideMrecEndLevel();
}

void MrecOnScreen::LateUpdate() {
    // Checked every frame: a screen may bring controls in late (a revealed button).
    if (settled || time().unscaledTime - shownAt < settleSeconds) return;
    AdsController* ads = AdsController::Instance;
    if (!ads || !ads->MrecFrame(SlotName())) return; // not in yet: checked once it shows
    if (!CoversAControl()) return;
    if (tried < static_cast<int>(kPlaces.size())) {
        Show(kPlaces[static_cast<std::size_t>(tried++)]);
        return;
    }
    settled = true;
    tf::Log::Info(
        fmt::format("[AdsController] no room for {} on {}: hidden", SlotName(), gameObject().name()));
    OnDisable();
}

bool MrecOnScreen::CoversAControl() const {
    const std::optional<tf::AdFrame> frame = AdsController::Instance->MrecFrame(SlotName());
    if (!frame) return false;
    const float height = static_cast<float>(engine().app().screenHeight);
    // The frame counts from the top-left, the canvas from the bottom-left.
    const glm::vec2 low(static_cast<float>(frame->x), height - static_cast<float>(frame->y + frame->height));
    const glm::vec2 high(static_cast<float>(frame->x + frame->width), height - static_cast<float>(frame->y));
    for (const tf::Button* button : gameObject().GetComponentsInChildren<tf::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        const auto* rect = button->gameObject().GetComponent<tf::RectTransform>();
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        const glm::vec2 a = glm::min(corners[0], corners[2]), b = glm::max(corners[0], corners[2]);
        if (a.x < high.x && b.x > low.x && a.y < high.y && b.y > low.y) return true;
    }
    return false;
}

} // namespace Pellam
