/*
 * Takes a card from its deal to its turned face. SetCardItem stores the prize and shows the back,
 * Start schedules the wobble, and ShowCard launches the flip tweens and the Turn routine side by
 * side. The flags hasPrize and turning gate the later steps, and the tweens made here share this
 * component as target so that they can be completed or killed together.
 */
#include "screens/rewards/UICardItem.h"

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "render/PropertyAnimator.h"
#include "screens/rewards/RewardArt.h"
#include "screens/rewards/UILuckyCard.h"
#include "tween/TweenManager.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_kit/audio/AudioController.h"

#include <fmt/format.h>

namespace Pellam {

void UICardItem::SetCardItem(const RewardModel& reward) {
    cardShow = false;
    turning = false;
    hasPrize = true;
    if (AdsButton) AdsButton->SetActive(false);
    currentReward = reward;
    if (CardShow) CardShow->SetActive(true);
    if (CardHide) CardHide->SetActive(false);
    if (Face) Face->SetActive(false);
    if (txtNumber) {
        txtNumber->gameObject().SetActive(false);
        txtNumber->text = reward.Type == REWARD_TYPE::CARD ? fmt::format("X{}", reward.Value)
                                                           : std::to_string(reward.Value);
    }
    if (Thumb) {
        Thumb->gameObject().SetActive(false);
        Thumb->sprite = PictureOf(reward);
    }
}

// The wobble is scheduled only here, so the prize must be set before Start runs.
void UICardItem::Start() {
    if (!uiLuckyCard) uiLuckyCard = engine().FindObjectOfType<UILuckyCard>();
    if (hasPrize && uiLuckyCard)
        StartRoutine(WobbleAfter(uiLuckyCard->WobbleDelay(kWobbleAfterMin, kWobbleAfterMax)));
}

void UICardItem::OnDestroy() {
    // The tween callbacks hold pointers to this card and its transform, so they must not outlive
    // it.
    engine().tweens().KillTarget(this);
}

tf::Routine UICardItem::WobbleAfter(float seconds) {
    co_await tf::WaitRealSeconds{seconds};
    // The card may have been turned during the wait, and a late wobble would disturb the flip.
    if (wobble && !turning) wobble->Play();
}

void UICardItem::ShowAdsButton() {
    if (AdsButton) AdsButton->SetActive(hasPrize && !turning);
}

void UICardItem::ShowCard(std::function<void()> callback) {
    if (turning || !hasPrize) return;
    turning = true;
    if (AdsButton) AdsButton->SetActive(false);
    OnCardShowComplete = std::move(callback);
    if (wobble) wobble->Stop();
    // A card tapped while it still pops in from the deal lands first: the two would fight over its scale.
    engine().tweens().CompleteTarget(this);
    // The two halves of the flip take 0.18 + 0.18 = 0.36 s, well inside the default 1.5 s that
    // Turn waits.
    Flip();
    StartRoutine(Turn());
}

// Folds the back away about the card's vertical axis and unfolds the face in its place.
void UICardItem::Flip() {
    tf::Transform* card = &transform();
    tf::TweenManager& tweens = engine().tweens();
    auto width = [card](float x) { card->localScale.x = x; };
    tweens.FromTo<float>(width, 1.0f, 0.0f, kFoldSeconds)
        .SetEase(tf::Ease::InQuad)
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([this, &tweens, width] {
            // At width 0 the card is edge on, so the back and face can be swapped unseen.
            if (CardShow) CardShow->SetActive(false);
            if (Face) Face->SetActive(true);
            if (Thumb) Thumb->gameObject().SetActive(true);
            if (txtNumber) txtNumber->gameObject().SetActive(true);
            tweens.FromTo<float>(width, 0.0f, 1.0f, kFoldSeconds)
                .SetEase(tf::Ease::OutBack)
                .SetUpdate(true)
                .SetTarget(this);
        });
}

tf::Routine UICardItem::Turn() {
    if (AudioController::Instance) AudioController::Instance->ClaimReward();
    if (uiLuckyCard) uiLuckyCard->Collect(currentReward);
    tf::Transform* card = &transform();
    // Only the height is brought to 1 here, because Flip is driving the width at the same time.
    engine()
        .tweens()
        .To<float>([card] { return card->localScale.y; }, [card](float y) { card->localScale.y = y; }, 1.0f,
                   kPopSeconds)
        .SetUpdate(true)
        .SetTarget(this);
    co_await tf::WaitRealSeconds{timeShowCard};
    // Set before the callback and the event, so that listeners already see the card as turned.
    cardShow = true;
    if (OnCardShowComplete) OnCardShowComplete();
    if (uiLuckyCard) uiLuckyCard->OnSpinComplete.Raise(currentReward);
}

} // namespace Pellam
