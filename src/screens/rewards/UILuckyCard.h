#pragma once
/// UILuckyCard: the card draw of the lucky box after a won level. InitGacha picks three prizes:
/// blueprint cards of the first six bike cards of `cardData` whose bikes are still locked and short
/// of their blueprint price (from the eighth box on, `gachaCount` above 6, the draw's gold table
/// joins that pool), or three gold prizes of the table once every candidate bike is done. StartSpin
/// deals `numCard` cards, popping in one by one; the first `lstReward.size()` carry the prizes in
/// their drawn order. The first turn is free (`maxFreeSpin`); each further one takes a LUCKY_BOX
/// video (with no advert service the player is told the video is not available). Claim and close
/// appear a second after the free card; OnClose pays the gold won (counted up by the garage),
/// toasts the whole haul, and a second later removes the cards, hides the lucky box and hands over
/// to the complete screen's way to the garage, once per draw.
///
/// Damaged progress reads safely: a card naming a bike the catalogue lacks is no candidate, a bike
/// holding more blueprints than its price counts as done; each logs a line.

#include "ads/RewardOffer.h"
#include "data/catalogue/CustomData.h"
#include "engine/Resources.h"
#include "screens/rewards/IGacha.h"

#include <vector>

namespace tf {
class SceneObject;
class Transform;
} // namespace tf

namespace Pellam {

class UICardItem;
class UIComplete;
class UILuckyBox;

class UILuckyCard : public IGacha {
public:
    static constexpr int kCandidates = 6;
    static constexpr int kPrizes = 3;
    static constexpr int kTableFromCount = 6; ///< gachaCount above this when built: the table joins
    static constexpr float kDealScale = 0.25f;
    static constexpr float kDealGap = 0.15f;     ///< real seconds between two cards
    static constexpr float kButtonsAfter = 1.0f; ///< real seconds after the free card
    static constexpr float kGarageAfter = 1.0f;  ///< real seconds from the toast to the garage
    static constexpr float kToastSeconds = 3.0f;

    tf::Template CardPrefab; ///< carries a UICardItem, a button and a child "AdsButton2" with its own
    tf::Transform* content = nullptr;
    int numCard = 10;
    tf::SceneObject* btnClose = nullptr;
    tf::SceneObject* btnClaim = nullptr;
    CustomData cardData;
    bool cardSelected = false; ///< a card is being turned: taps wait
    std::vector<RewardModel> lstBlueprint;
    int totalGold = 0;
    int totalBlueprint = 0;
    int freeSpin = 0;
    int maxFreeSpin = 1;
    int countBlueprint = 0;
    bool checkEnoughBlueprint = false; ///< every candidate bike is done; stays set
    UIComplete* _uiComplete = nullptr;
    UICardItem* currentSelectCard = nullptr; ///< the card waiting for its video
    UILuckyBox* luckyBox = nullptr;          ///< the popup to hide on close; may be empty

    void InitGacha() override;
    void StartSpin() override;
    /// Not a game of fixed slots: logs and answers 0.
    int FixedReward() override;
    /// The claim and close buttons.
    void OnClose();

    /// A card's prize as it turns: blueprints go to their bike at once, gold waits for the close.
    void Collect(const RewardModel& reward);
    /// The tap on a card or its advert button.
    void OnClickCard(UICardItem& card);
    /// Seconds before a dealt card starts wobbling, from the game's generator.
    float WobbleDelay(float from, float to);
    const std::vector<UICardItem*>& cards() const { return dealt; }
    bool closing() const { return closed; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tf::Routine SpawnCard();
    tf::Routine ShowButtonsAfter(float seconds);
    tf::Routine ShowGarage(int gold, int blueprints);
    void OnShowCardComplete();
    void OnRewardAds(ADTYPE adType);
    void Turn(UICardItem& card);
    void ClearCards();
    void SetButtons(bool shown);

    std::vector<UICardItem*> dealt;
    bool closed = false;
    RewardOffer adverts{{ADTYPE::LUCKY_BOX}, [this](ADTYPE type) { OnRewardAds(type); }};
};

} // namespace Pellam
