#pragma once
/// UIClaimCar: the unlock offer, opened by the purchase panel when a purchase cannot be paid. For
/// the bike or item on show it offers to unlock it by watching rewarded videos ("GET BIKE", count
/// watched/needed), or, for things sold for blueprints, the lucky spin that hands out their cards
/// ("NOT ENOUGH BLUEPRINTS"). The advert count ("VIDEOS WATCHED" 1/3; at least one video is needed)
/// lives in the record, so it survives closing; the unlock itself is saved at once, equips the
/// thing and offers to drive.

#include "data/records/Enums.h"
#include "ads/RewardOffer.h"
#include "ui_kit/PopupBase.h"

#include <cstdint>
#include <functional>

namespace tf {
class Image;
class SceneObject;
class Text;
} // namespace tf

namespace Pellam {

class SoundFx;
class UIGarageButton;
class UIGarageCustomize;
struct CarModel;
struct CustomModel;

/// What the lucky spin hands out cards for. An item target is a rider (isCharState Char) or counts
/// as a helmet kind (isHelmetState Helmet), wheels included.
struct CustomSpinTarget {
    CUSTOMIZE_SELECT isCarState = CUSTOMIZE_SELECT::None;
    CUSTOMIZE_SELECT isCharState = CUSTOMIZE_SELECT::None;
    CUSTOMIZE_SELECT isHelmetState = CUSTOMIZE_SELECT::None;
    CarModel* carModel = nullptr;
    CustomModel* customModel = nullptr;
};
/// The target for an offer made in `state` of the bike or item on offer.
CustomSpinTarget SpinTargetFor(CUSTOMIZE_SELECT state, CarModel* car, CustomModel* item);

class UIClaimCar : public PopupBase {
public:
    static constexpr float kBikeScale = 1.3f;
    static constexpr float kHelmetScale = 1.2f;

    tf::Image* imgCar = nullptr;
    tf::SceneObject* txtNotEnough = nullptr; ///< holds a text (itself or a child)
    tf::SceneObject* txtClaim = nullptr;     ///< holds a text (itself or a child)
    tf::SceneObject* btnAdsClaimBike = nullptr;
    tf::SceneObject* btnDrive = nullptr;
    tf::SceneObject* btnAdsClaimChar = nullptr;
    tf::SceneObject* btnAdsClaimHelmet = nullptr;
    tf::SceneObject* btnAdsClaimWheel = nullptr;
    tf::SceneObject* btnGetBluePrint = nullptr;
    tf::Text* titlePopup = nullptr;
    tf::Text* txtAdsCount = nullptr;
    SoundFx* claimSound = nullptr;
    SoundFx* claimAdsSound = nullptr;
    // Entries of the data service's catalogue.
    CarModel* currentCar = nullptr;
    CustomModel* currentCustomModel = nullptr;
    UIGarageButton* garageButton = nullptr;
    UIGarageCustomize* garageCustomize = nullptr;
    UIGarageButton* _uiGarageButton = nullptr;
    std::int32_t currentAds = 0;

    /// Hands the lucky spin its card target; connected by the spin screen (empty: skipped).
    std::function<void(const CustomSpinTarget&)> setLuckyWheelTarget;
    /// The default medium-rectangle advert while the offer is up (empty: skipped).
    std::function<void()> showMrecDefault;
    std::function<void()> hideMrecDefault;

    UIClaimCar() { Answers<UIClaimCar>(); }

    /// Fills the offer for what the showroom has on show; runs each time it is shown.
    void SetCurrentCar();
    void OnClose();
    void OnDrive();
    void OpenLuckySpinCustom();
    /// The advert buttons: a rewarded video of this reason; without the advert service the press
    /// counts as one watched video.
    void OnClaimAds(ADTYPE adType);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCarData(CarModel& bike);
    void SetCustomModel(CustomModel& item);
    void ShowBlueprintOffer();
    void ShowAdsOffer(std::int32_t watched, std::int32_t needed);
    void OnRewardAds(bool isDone, ADTYPE adType);
    void Claimed(CUSTOMIZE_SELECT kind);
    tf::SceneObject* KindButton(CUSTOMIZE_SELECT kind) const;
    CUSTOMIZE_SELECT OfferState() const;

    RewardOffer rewards{{ADTYPE::CLAIM_CAR, ADTYPE::CLAIM_CHAR, ADTYPE::CLAIM_HELMET, ADTYPE::CLAIM_WHEEL},
                        [this](ADTYPE type) { OnRewardAds(true, type); }};
};

} // namespace Pellam
