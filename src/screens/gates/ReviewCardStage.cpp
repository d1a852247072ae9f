/*
 * Shows a card with five stars and reports the chosen number once, or 0 when it is dismissed.
 * Awake builds the card hidden, Present stores the callback and shows it, Choose keeps stars,
 * Submit button and key focus in step, and Finish hides it and answers. A stored `done` means that
 * a request is open. SetAttach passes the stage to its user, which is told nullptr when the stage
 * is replaced there or destroyed.
 */
#include "screens/gates/ReviewCardStage.h"

#include "engine/Engine.h"
#include "screens/gates/GateKit.h"
#include "screens/gates/KeyFocus.h"
#include "screens/result/ScreenKit.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>

namespace Pellam {

namespace {
constexpr int kSortingOrder = 950; // over the game and the consent form, under the adverts
}

ReviewCardStage::~ReviewCardStage() {
    if (attach) attach(nullptr);
}

void ReviewCardStage::SetAttach(Attach attachTo) {
    // The former receiver lets go before the new one is given the stage; an empty `attachTo` just
    // detaches.
    if (attach) attach(nullptr);
    attach = std::move(attachTo);
    if (attach) attach(this);
}

void ReviewCardStage::Awake() {
    tf::SceneObject& root = gameObject();
    GateKit::OverlayCanvas(root, kSortingOrder);
    // The card has an object of its own below the stage, so hiding it leaves the stage's object
    // active and ready for Present.
    screen = &engine().CreateObject("ReviewCard", &root);
    screen->AddComponent<tf::RectTransform>().Stretch();
    UiBuild::Panel(UiBuild::Stretch(*screen, "Dim"), {0.02f, 0.03f, 0.06f, 0.55f}, 0);
    // A sheet at the bottom edge, as the store draws it.
    tf::RectTransform& card = UiBuild::Place(*screen, "Card", {0.5f, 0}, {0, 40}, {1100, 600});
    UiBuild::Skinned(card, UiSprite::Panel);
    tf::SceneObject& sheet = card.gameObject();
    GateKit::Words(UiBuild::Place(sheet, "Title", {0.5f, 1}, {0, -40}, {1000, 90}), "Enjoying Trail Flip?",
                   {58, ScreenKit::kGold, tf::TextAnchor::MiddleCenter, true});
    GateKit::Words(UiBuild::Place(sheet, "Body", {0.5f, 1}, {0, -135}, {1000, 70}),
                   "Tap a star to rate it on Google Play.",
                   {36, GateKit::kSoft, tf::TextAnchor::MiddleCenter, false});
    std::vector<tf::Button*> order;
    for (int i = 0; i < 5; ++i) {
        tf::RectTransform& rect = UiBuild::Place(sheet, fmt::format("Star{}", i + 1), {0.5f, 0.5f},
                                                 {-320.0f + 160.0f * static_cast<float>(i), 30}, {140, 140});
        starImages[static_cast<std::size_t>(i)] = &UiBuild::Skinned(rect, UiSprite::StarEmpty);
        auto& button = rect.gameObject().AddComponent<tf::Button>();
        button.targetGraphic = starImages[static_cast<std::size_t>(i)];
        button.onClick.Add([this, i] { Choose(i + 1); });
    }
    tf::Button& notNow =
        GateKit::SecondButton(sheet, "BtnNotNow", {0.5f, 0}, {-230, 100}, {380, 136}, "Not now", 44);
    submit = &GateKit::Button(sheet, "BtnSubmit", {0.5f, 0}, {230, 100}, {380, 136}, "Submit");
    notNow.onClick.Add([this] { OnNotNow(); });
    submit->onClick.Add([this] { OnSubmit(); });
    keys = &screen->AddComponent<KeyFocus>();
    // Matches the drawing order, so the card takes the keys from screens with a lower priority.
    keys->priority = kSortingOrder;
    keys->buttons = {submit, &notNow};
    keys->back = [this] { OnNotNow(); };
    // Left and right pick stars, limited to 1 to 5: from 3, left gives 2; from 0, either key gives
    // 1. Only a new Present returns to 0.
    keys->left = [this] { Choose(std::max(1, chosen - 1)); };
    keys->right = [this] { Choose(std::min(5, chosen + 1)); };
    screen->SetActive(false);
}

void ReviewCardStage::Present(Done onDone) {
    // Before Awake there is no card to show, so the request is answered with 0 at once.
    if (!screen) return onDone(0);
    // A request still open is answered with 0 first, so its callback is not lost when the new one
    // takes its place.
    if (done) Finish(0);
    done = std::move(onDone);
    screen->SetActive(true);
    // Must follow SetActive: the focus skips buttons that are not active in the hierarchy. It also
    // clears the stars left from the previous request.
    Choose(0);
}

void ReviewCardStage::Choose(int starCount) {
    chosen = std::clamp(starCount, 0, 5);
    for (int i = 0; i < 5; ++i)
        starImages[static_cast<std::size_t>(i)]->sprite =
            UiBuild::Skin().Sprite(i < chosen ? UiSprite::StarFilled : UiSprite::StarEmpty);
    submit->interactable = chosen > 0;
    // Comes after `interactable` is set, as it picks the first usable button: Not now with 0
    // stars, Submit once a star is chosen.
    if (keys) keys->Reset();
}

void ReviewCardStage::OnSubmit() {
    if (chosen > 0) Finish(chosen);
}

void ReviewCardStage::OnNotNow() {
    Finish(0);
}

void ReviewCardStage::Finish(int given) {
    if (!done) return;
    // `done` is emptied and the card hidden before the callback runs, so the callback may call
    // Present again, and a second Finish does nothing.
    Done finished = std::exchange(done, {});
    screen->SetActive(false);
    finished(given);
}

} // namespace Pellam
