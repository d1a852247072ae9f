#include "ads/MrecOnScreen.h"

#include "ads/AdsController.h"
#include "ads/AsideLayout.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace Pellam {
namespace {

// Where a rectangle may go, in the order tried after its own place.
constexpr std::array<RectanglePosition, 6> kPlaces = {
    RectanglePosition::BottomLeft, RectanglePosition::BottomRight, RectanglePosition::TopLeft,
    RectanglePosition::TopRight,   RectanglePosition::Left,        RectanglePosition::Right};

bool Overlap(const tf::Rect& a, const tf::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

std::string_view MrecOnScreen::SlotName() const {
    switch (slot) {
    case Slot::Menu:
        return "mrec_default";
    case Slot::Result:
        return "mrec_end_level";
    case Slot::Open:
        break;
    }
    return "mrec_open";
}

void MrecOnScreen::Show(RectanglePosition at) const {
    AdsController* ads = AdsController::Instance;
    if (!ads) return;
    switch (slot) {
    case Slot::Menu:
        ads->ShowMrecDefault(at);
        break;
    case Slot::Result:
        ads->ShowMrecEndLevel(at);
        break;
    case Slot::Open:
        ads->ShowMrecOpen(at);
        break;
    }
}

void MrecOnScreen::OnEnable() {
    tried = 0;
    std::fill(std::begin(roomFor), std::end(roomFor), 0.0f);
    shownAt = time().unscaledTime;
    settled = wanted && !wanted();
    placed = false;
    if (!settled) up.push_back(this);
}

void MrecOnScreen::OnDisable() {
    if (std::erase(up, this) == 0) return;
    // The next screen of this slot may have shown it already, while this one slid out.
    const bool taken = std::any_of(up.begin(), up.end(), [this](const MrecOnScreen* other) {
        return other->slot == slot && &other->engine() == &engine();
    });
    if (!taken && !settled) Hide();
}

void MrecOnScreen::Hide() {
    AdsController* ads = AdsController::Instance;
    if (!ads) return;
    switch (slot) {
    case Slot::Menu:
        ads->HideMrecDefault();
        break;
    case Slot::Result:
        ads->HideMrecEndLevel();
        break;
    case Slot::Open:
        ads->HideMrecOpen();
        break;
    }
}

std::optional<tf::Rect> MrecOnScreen::Frame() const {
    const AdsController* ads = AdsController::Instance;
    const std::optional<tf::AdFrame> frame = ads ? ads->MrecFrame(SlotName()) : std::nullopt;
    if (!frame) return std::nullopt;
    return AdFrameOnCanvas(*frame, engine().app().screenHeight);
}

void MrecOnScreen::LateUpdate() {
    // Checked every frame: a screen may bring controls in late (a revealed button).
    if (settled || time().unscaledTime - shownAt < settleSeconds || !Newest()) return;
    if (!placed) { // asked for once the screen stands, so it never shows over a window still moving in
        placed = true;
        Show(position);
    }
    auto* aside = gameObject().GetComponent<AsideLayout>();
    std::optional<tf::Rect> frame = Frame();
    if (!frame) { // not in yet (checked once it shows), or taken away by the remote switches
        if (aside) aside->Home();
        std::fill(std::begin(roomFor), std::end(roomFor), 0.0f);
        return;
    }
    // Every place is tried within this frame, so the player never sees the rectangle hop about.
    for (;;) {
        const float seen[4] = {frame->x, frame->y, frame->width, frame->height};
        if (aside && !std::equal(std::begin(seen), std::end(seen), std::begin(roomFor))) {
            std::copy(std::begin(seen), std::end(seen), std::begin(roomFor));
            aside->MakeRoom(*frame);
        }
        if (!CoversAControl(*frame)) return;
        if (tried >= static_cast<int>(kPlaces.size())) break;
        Show(kPlaces[static_cast<std::size_t>(tried++)]);
        frame = Frame();
        if (!frame) return;
    }
    GiveUp();
}

bool MrecOnScreen::Newest() const {
    // A later screen of the slot places the rectangle for itself; this one is on its way out.
    const auto at = std::find(up.begin(), up.end(), this);
    return at != up.end() && std::none_of(std::next(at), up.end(), [this](const MrecOnScreen* other) {
               return other->slot == slot && &other->engine() == &engine();
           });
}

void MrecOnScreen::GiveUp() {
    settled = true;
    tf::Log::Info(
        fmt::format("[AdsController] no room for {} on {}: hidden", SlotName(), gameObject().name()));
    std::erase(up, this); // no longer one that wants it
    Hide();
    if (auto* aside = gameObject().GetComponent<AsideLayout>()) aside->Home();
}

bool MrecOnScreen::CoversAControl(const tf::Rect& frame) const {
    for (const tf::Button* button : gameObject().GetComponentsInChildren<tf::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        const auto* rect = button->gameObject().GetComponent<tf::RectTransform>();
        if (rect && Overlap(rect->WorldRect(), frame)) return true;
    }
    // Nor over what the player reads.
    for (const tf::Text* text : gameObject().GetComponentsInChildren<tf::Text>()) {
        if (!text->isActiveAndEnabled() || text->text.empty()) continue;
        const auto* rect = text->gameObject().GetComponent<tf::RectTransform>();
        if (rect && Overlap(rect->WorldRect(), frame)) return true;
    }
    // Two adverts never sit on each other.
    const AdsController* ads = AdsController::Instance;
    if (const std::optional<tf::Rect> bottom = ads ? ads->BottomAdvertRect() : std::nullopt;
        bottom && Overlap(*bottom, frame))
        return true;
    for (const tf::RectTransform* area : keepClear)
        if (area && area->gameObject().activeInHierarchy() && Overlap(area->WorldRect(), frame)) return true;
    return false;
}

} // namespace Pellam
