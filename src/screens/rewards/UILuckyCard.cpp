/*
 * Picks the prizes of a card draw, deals the cards and carries each tap through to a payout.
 * InitGacha has to run before StartSpin, as it fills `lstReward` and resets the free turns and
 * `closed`. A tap turns its card directly while a free turn is left; otherwise the card waits in
 * `currentSelectCard` until OnRewardAds turns it. Collect adds up the winnings, and OnClose pays
 * the gold and starts the way to the garage.
 */
#include "screens/rewards/UILuckyCard.h"

#include "data/DataManager.h"
#include "data/records/Saturating.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "l10n/Localization.h"
#include "screens/result/UIComplete.h"
#include "screens/rewards/HaulMessage.h"
#include "screens/rewards/UICardItem.h"
#include "screens/rewards/UILuckyBox.h"
#include "screens/widgets/UIToast.h"
#include "tween/TweenManager.h"
#include "ui/Button.h"
#include "ui_kit/UIManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace Pellam {

namespace {

// Each prize is worth one blueprint, and the entry's thumbnail serves as both picture and icon.
RewardModel Blueprint(const CustomModel& entry) {
    RewardModel reward;
    reward.Type = REWARD_TYPE::CARD;
    reward.Value = 1;
    reward.TargetID = entry.TargetID;
    reward.TargetType = entry.TargetType;
    reward.Name = entry.Name;
    reward.Thumb = entry.Thumb;
    reward.Icon = entry.Thumb;
    return reward;
}

/// The bike still wants blueprints: locked and short of its price. A count past the price is a
/// damaged save; it is read as done.
bool WantsBlueprints(const CarModel& bike) {
    if (bike.Unlock) return false;
    if (!bike.UnlockByCard || bike.PriceCard <= 0) return true;
    if (bike.CurrentCard > bike.PriceCard)
        tf::Log::Warning(fmt::format("[LuckyCard] bike {} holds {} of {} blueprints: read as done", bike.ID,
                                     bike.CurrentCard, bike.PriceCard));
    // A locked bike holding 9 of 10 blueprints still wants them; one holding 10 of 10 does not,
    // even though it is not unlocked yet.
    return bike.CurrentCard < bike.PriceCard;
}

} // namespace

void UILuckyCard::OnEnable() {
    IGacha::OnEnable();
    adverts.Listen();
    if (UIManager::Instance) _uiComplete = UIManager::Instance->GetUI<UIComplete>();
}

void UILuckyCard::OnDisable() {
    adverts.Stop();
    // A turn cut short by hiding was granted as it began: only the lock goes.
    cardSelected = false;
    // With no waiting card, a video reward that still arrives turns nothing in OnRewardAds.
    currentSelectCard = nullptr;
    IGacha::OnDisable();
}

int UILuckyCard::FixedReward() {
    tf::Log::Warning("[LuckyCard] the card draw has no fixed slots");
    return 0;
}

void UILuckyCard::InitGacha() {
    lstBlueprint.clear();
    countBlueprint = 0;
    freeSpin = maxFreeSpin;
    closed = false;
    currentSelectCard = nullptr;
    SetButtons(false);
    DataManager* data = DataManager::Instance;

    int entries = 0, candidates = 0;
    for (const CustomModel& entry : cardData.listItems) {
        // The limit counts bike entries, not usable ones: entries of other types are passed over
        // freely, but a bike missing from the catalogue still takes one of the six places.
        if (entries == kCandidates) break;
        if (entry.TargetType != REWARD_TYPE::CAR) continue;
        ++entries;
        const CarModel* bike = data && data->cars ? data->cars->Find(entry.TargetID) : nullptr;
        if (!bike) {
            tf::Log::Warning(
                fmt::format("[LuckyCard] card {} names bike {}, which is not in the catalogue: left out",
                            entry.ID, entry.TargetID));
            continue;
        }
        ++candidates;
        if (WantsBlueprints(*bike))
            lstBlueprint.push_back(Blueprint(entry));
        else
            ++countBlueprint;
    }
    // Also holds when there are no candidates at all (0 == 0), so an empty card list falls back to
    // the gold table.
    if (countBlueprint == candidates) checkEnoughBlueprint = true;
    const std::int32_t boxes = data ? data->player().gachaCount : 0;
    // The count covers boxes already dealt: at 7 the table joins, at 6 it does not. Once
    // `checkEnoughBlueprint` is set this makes no difference, as the pool below is then the table
    // alone.
    if (boxes > kTableFromCount)
        lstBlueprint.insert(lstBlueprint.end(), rewards.listItems.begin(), rewards.listItems.end());

    // A copy, so the shuffle leaves the order of `rewards` and `lstBlueprint` alone.
    std::vector<RewardModel> pool = checkEnoughBlueprint ? rewards.listItems : lstBlueprint;
    std::shuffle(pool.begin(), pool.end(), random);
    // The minimum lets resize only shorten the pool: two prizes stay two, rather than gaining an
    // empty third.
    pool.resize(std::min<std::size_t>(pool.size(), kPrizes));
    lstReward = std::move(pool);
}

void UILuckyCard::StartSpin() {
    cardSelected = false;
    ClearCards();
    OnSpinStart.Raise();
    StartRoutine(SpawnCard());
}

tf::Routine UILuckyCard::SpawnCard() {
    for (int i = 0; i < numCard && content; ++i) {
        tf::SceneObject& object = engine().Instantiate(CardPrefab, &content->gameObject());
        object.SetName(fmt::format("Card{}", i));
        auto* card = object.GetComponent<UICardItem>();
        if (!card) continue;
        card->uiLuckyCard = this;
        dealt.push_back(card);
        if (static_cast<std::size_t>(i) < lstReward.size())
            card->SetCardItem(lstReward[static_cast<std::size_t>(i)]);
        tf::Transform* at = &object.transform();
        at->localScale = glm::vec3(0.0f);
        engine()
            .tweens()
            .To<glm::vec3>([at] { return at->localScale; }, [at](glm::vec3 s) { at->localScale = s; },
                           glm::vec3(1.0f), kDealScale)
            .SetEase(tf::Ease::OutBack)
            .SetUpdate(true)
            .SetTarget(card);
        co_await tf::WaitRealSeconds{kDealGap};
        // The handlers are attached after the pause, so a card cannot be tapped in its first 0.15
        // s. Both the card and its advert button lead to OnClickCard, whose opening checks ignore
        // a repeated tap.
        auto tap = [this, card] { OnClickCard(*card); };
        if (auto* button = object.GetComponent<tf::Button>()) {
            button->onClick.Add(tap);
            button->interactable = card->HasPrize();
        }
        if (tf::Transform* advert = object.transform().Find("AdsButton2"))
            if (auto* button = advert->gameObject().GetComponent<tf::Button>()) button->onClick.Add(tap);
    }
}

void UILuckyCard::OnClickCard(UICardItem& card) {
    if (closed || cardSelected || card.TurnStarted() || !card.HasPrize()) return;
    if (freeSpin > 0) {
        Turn(card);
        StartRoutine(ShowButtonsAfter(kButtonsAfter));
    } else {
        // The waiting card does not lock the others: a video that never comes must not end the draw.
        currentSelectCard = &card;
        if (adverts.service()) {
            adverts.Ask(ADTYPE::LUCKY_BOX, RewardOffer::WithoutAdverts::Nothing);
        } else if (UIToast::Instance) {
            UIToast::Instance->Toast(tf::Tr("Video not available. Please try again later"), kToastSeconds);
        }
    }
    // Reached by free and paid taps alike, hence the floor at 0. With one free turn the first tap
    // takes it from 1 to 0, and later taps stay at 0 and ask for a video.
    freeSpin = std::max(0, freeSpin - 1);
}

void UILuckyCard::OnRewardAds(ADTYPE adType) {
    if (adType != ADTYPE::LUCKY_BOX || !currentSelectCard || closed) return;
    // Emptied before the turn, so a second reward event for the same video finds no waiting card
    // and returns above.
    UICardItem* card = std::exchange(currentSelectCard, nullptr);
    if (!cardSelected && !card->TurnStarted()) Turn(*card);
}

void UILuckyCard::Turn(UICardItem& card) {
    // Locked before ShowCard is called: set afterwards, a callback that came at once would be
    // overwritten and the draw would stay locked.
    cardSelected = true;
    card.ShowCard([this] { OnShowCardComplete(); });
}

void UILuckyCard::Collect(const RewardModel& reward) {
    DataManager* data = DataManager::Instance;
    if (reward.Type == REWARD_TYPE::CARD) {
        // A blueprint counts towards the haul only if the wallet accepts it. Gold is merely added
        // up here and reaches the wallet in OnClose.
        if (data && data->wallet().Grant(reward))
            totalBlueprint = SaturatingAdd(totalBlueprint, reward.Value);
    } else if (reward.Type == REWARD_TYPE::GOLD) {
        totalGold = SaturatingAdd(totalGold, reward.Value);
    } else {
        tf::Log::Warning(fmt::format("[LuckyCard] prize {} is neither gold nor a blueprint", reward.ID));
    }
}

void UILuckyCard::OnShowCardComplete() {
    // The lock goes first, even on a closed draw. After that the unturned cards offer their advert
    // button, since the next turn has to be paid for once the free ones are used.
    cardSelected = false;
    if (closed) return;
    for (UICardItem* card : dealt)
        if (!card->TurnStarted()) card->ShowAdsButton();
}

tf::Routine UILuckyCard::ShowButtonsAfter(float seconds) {
    co_await tf::WaitRealSeconds{seconds};
    // `closed` is read after the wait, so a draw closed meanwhile does not get its buttons back.
    if (!closed) SetButtons(true);
}

void UILuckyCard::SetButtons(bool shown) {
    if (btnClose) btnClose->SetActive(shown);
    if (btnClaim) btnClaim->SetActive(shown);
}

float UILuckyCard::WobbleDelay(float from, float to) {
    std::uniform_real_distribution<float> pick(from, to);
    return pick(random);
}

void UILuckyCard::OnClose() {
    if (closed) return;
    // Set before paying, so a second tap on claim or close cannot pay the gold again. InitGacha
    // reopens the draw.
    closed = true;
    currentSelectCard = nullptr;
    DataManager* data = DataManager::Instance;
    if (totalGold > 0 && data) data->wallet().GrantGold(totalGold, true);
    // The routine holds its own copies of both totals, which is why they can be zeroed right after
    // it starts.
    StartRoutine(ShowGarage(totalGold, totalBlueprint));
    totalGold = 0;
    totalBlueprint = 0;
}

// HaulMessage may return nothing, and then no toast appears, but the pause still runs. Saving
// comes last, after the cards are gone and the garage has been asked for.
tf::Routine UILuckyCard::ShowGarage(int gold, int blueprints) {
    if (auto message = HaulMessage(gold, blueprints); message && UIToast::Instance)
        UIToast::Instance->Toast(*message, kToastSeconds);
    co_await tf::WaitRealSeconds{kGarageAfter};
    ClearCards();
    if (luckyBox) luckyBox->Hide();
    if (_uiComplete) _uiComplete->ShowGarage();
    if (DataManager::Instance) DataManager::Instance->Save();
}

void UILuckyCard::ClearCards() {
    for (UICardItem* card : dealt)
        engine().Destroy(card->gameObject());
    dealt.clear();
}

} // namespace Pellam
