#pragma once
/// UICardItem: one card of the card draw. A dealt card that carries a prize shows its back
/// (CardShow, which starts wobbling after a random 1.5 to 3 s) instead of the blank look
/// (CardHide) that a card without a prize keeps; only a card with a prize can be turned. Turning
/// hands the prize to the draw at once (it grants blueprints and counts the haul), flips the card
/// over on unscaled time (the back folds away, the face with the picture and amount unfolds) and,
/// `timeShowCard` seconds after the turn began, marks it turned, runs the callback and raises the
/// draw's OnSpinComplete with the prize. The advert button turns an untouched card for a video.

#include "data/catalogue/RewardModel.h"
#include "engine/Component.h"

#include <functional>

namespace tf {
class Image;
class PropertyAnimator;
class SceneObject;
class Text;
} // namespace tf

namespace Pellam {

class UILuckyCard;

class UICardItem : public tf::Component {
public:
    static constexpr float kFoldSeconds = 0.18f; ///< each half of the flip
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kWobbleAfterMin = 1.5f, kWobbleAfterMax = 3.0f;

    tf::SceneObject* CardShow = nullptr;    ///< the back of a card with a prize
    tf::SceneObject* CardHide = nullptr;    ///< the blank look of a card without one
    tf::SceneObject* Face = nullptr;        ///< the front the flip reveals (holds Thumb and txtNumber)
    tf::PropertyAnimator* wobble = nullptr; ///< on CardShow; may be empty
    tf::Text* txtNumber = nullptr;
    tf::Image* Thumb = nullptr;
    tf::SceneObject* AdsButton = nullptr;
    RewardModel currentReward;
    std::function<void()> OnCardShowComplete;
    bool cardShow = false; ///< turned (the flip has ended)
    UILuckyCard* uiLuckyCard = nullptr;
    float timeShowCard = 1.5f;

    void SetCardItem(const RewardModel& reward);
    /// Turns the card once; later calls do nothing.
    void ShowCard(std::function<void()> callback = {});
    void ShowAdsButton();

    bool HasPrize() const { return hasPrize; }
    /// The turn has begun (it may still be flipping).
    bool TurnStarted() const { return turning; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    tf::Routine WobbleAfter(float seconds);
    tf::Routine Turn();
    void Flip();

    bool hasPrize = false;
    bool turning = false;
};

} // namespace Pellam
