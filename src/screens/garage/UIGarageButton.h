#pragma once
/// UIGarageButton: the purchase panel of the garage screen. For the bike or item the showroom has on
/// show it shows the play control (owned) or the way to unlock it: a gold price, a blueprint-card
/// count or an advert count. It carries out the purchase, and equips owned things as soon as they
/// are on show. A purchase that cannot be paid opens the unlock offer (UIClaimCar).
/// Controls may be absent: showing or hiding one that is not there is skipped.

#include "data/records/Enums.h"
#include "engine/Component.h"
#include "screens/garage/GarageRules.h"
#include "ads/RewardOffer.h"

#include <cstdint>

namespace tf {
class SceneObject;
class Text;
} // namespace tf

namespace Pellam {

class GarageController;
class SoundFx;
class UIGarage;
struct CarModel;
struct CustomModel;
struct PlayerModel;

class UIGarageButton : public tf::Component {
public:
    tf::Text* txtAds = nullptr;   ///< adverts watched "/" needed
    tf::Text* txtPrice = nullptr; ///< gold price
    tf::Text* txtCard = nullptr;  ///< cards owned "/" needed
    tf::SceneObject* btnPlay = nullptr;
    tf::SceneObject* btnBuy = nullptr;
    tf::SceneObject* btnBuyAds = nullptr;
    tf::SceneObject* btnBuyCard = nullptr;
    SoundFx* unlockSound = nullptr;    ///< an advert unlock completed
    SoundFx* unlockAdsSound = nullptr; ///< one advert of an unlock was watched
    UIGarage* uiGarage = nullptr;
    // Entries of the data service's catalogue.
    CarModel* currentCar = nullptr;
    CustomModel* currentCustom = nullptr;
    CUSTOMIZE_SELECT currentState = CUSTOMIZE_SELECT::None;
    PlayerModel* _player = nullptr;
    std::int32_t currentAds = 0;
    std::int32_t totalAds = 0;

    void OnChangeState(CUSTOMIZE_SELECT newState, bool force = false);
    /// Shows bike `carId`; an owned one becomes the equipped bike (saved).
    void OnCarLoaded(std::int32_t carId);
    /// Shows an item; an owned one is equipped in its slot (saved).
    void OnCustomLoaded(const CustomModel& item);
    void OnBuyGold();
    void OnBuyCard();
    void OnBuyAds();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateButtons(const GarageRules::Price& price, bool bikeOwned);
    void OnRewardAds(bool isDone, ADTYPE adType);
    /// Unlocks and equips what is on show in `state`, saves and has the showroom reload it.
    void Grant(CUSTOMIZE_SELECT state);
    /// The gold or card price of what is on show in the current state.
    const GarageRules::Price* Shown(GarageRules::Price& out) const;
    void ShowOffer();
    void Reload(CUSTOMIZE_SELECT state);

    GarageController* garage = nullptr; ///< the showroom whose events this panel listens to
    RewardOffer rewards{{ADTYPE::BUY_CAR, ADTYPE::BUY_CHAR, ADTYPE::BUY_HELMET, ADTYPE::BUY_WHEEL},
                        [this](ADTYPE type) { OnRewardAds(true, type); }};
};

} // namespace Pellam
