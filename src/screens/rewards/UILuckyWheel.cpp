/*
 * Fills a wheel with prizes, picks the winning sector and turns the wheel until that sector is at
 * rest. InitGacha builds the custom or the daily prize list, depending on the player's
 * `isLuckySpinCustom`, and BuildSectors draws it. StartSpin fixes the winner and the final angle
 * up front, so the turning in Update only displays a result already decided. Index i means the
 * same sector in `lstReward` and `_sectorsAngles`, so the list must be built before a spin and
 * left alone during one.
 */
#include "screens/rewards/UILuckyWheel.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "screens/rewards/RewardArt.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui_kit/audio/AudioController.h"
#include "ui_kit/audio/SoundFx.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Pellam {

namespace {

constexpr float kCardIconScale = 0.7f;

// True for a card that is still of use: its target exists, is locked, opens by cards and is short
// of its price. 5 of 10 cards passes, 10 of 10 does not, and an unlisted target type ends with a
// null item and false.
bool OpenCard(DataManager& data, const RewardModel& reward) {
    if (reward.Type != REWARD_TYPE::CARD) return false;
    if (reward.TargetType == REWARD_TYPE::CAR) {
        const CarModel* car = data.cars ? data.cars->Find(reward.TargetID) : nullptr;
        return car && !car->Unlock && car->UnlockByCard && car->CurrentCard < car->PriceCard;
    }
    const CustomModel* item = reward.TargetType == REWARD_TYPE::HELMET      ? data.GetHelmet(reward.TargetID)
                              : reward.TargetType == REWARD_TYPE::CHARACTER ? data.GetChar(reward.TargetID)
                                                                            : nullptr;
    return item && !item->Unlock && item->UnlockByCard && item->CurrentCard < item->PriceCard;
}

/// Smootherstep: zero speed and acceleration at both ends.
float Ease(float t) {
    // Half the time gives 0.125 * 4 = 0.5 of the way, a quarter of the time only about 0.10. The
    // clamp keeps rounding from carrying the wheel past its end.
    return std::clamp(t * t * t * (t * (6 * t - 15) + 10), 0.0f, 1.0f);
}

} // namespace

// Without a DataManager there is no player to ask, and the daily list is built.
void UILuckyWheel::InitGacha() {
    lstReward.clear();
    shuffledList.clear();
    const PlayerModel* player = DataManager::Instance ? &DataManager::Instance->player() : nullptr;
    if (player && player->isLuckySpinCustom)
        InitCustom();
    else
        InitDaily();
    BuildSectors();
}

void UILuckyWheel::InitCustom() {
    RewardModel card;
    card.Type = REWARD_TYPE::CARD;
    card.Value = 1;
    card.Color = {1, 1, 1, 1};
    card.IsFree = false;
    // A helmet or character here wins over `carModel`, so a spin for a bike needs `customModel`
    // empty or of another type.
    if (customModel &&
        (customModel->Type == CUSTOM_TYPE::HELMET || customModel->Type == CUSTOM_TYPE::CHARACTER)) {
        const bool helmet = customModel->Type == CUSTOM_TYPE::HELMET;
        card.TargetID = customModel->ID;
        card.TargetType = helmet ? REWARD_TYPE::HELMET : REWARD_TYPE::CHARACTER;
        card.Name = customModel->Name;
        card.Thumb = customModel->Thumb;
    } else if (carModel) {
        card.TargetID = carModel->ID;
        card.TargetType = REWARD_TYPE::CAR;
        card.Name = carModel->Name;
        card.Thumb = carModel->Thumb;
    } else {
        // A wheel item (or nothing) has no cards to win: the wheel stays empty and does not spin.
        tf::Log::Warning("[Gacha] the lucky spin has no bike, rider or helmet target: no sectors");
        return;
    }
    shuffledList.assign(kCustomCards, card);
    // `fullCircles` serves twice: here and in InitDaily as the wanted number of sectors, in
    // StartSpin as the number of whole turns. Changing it alters both. With 2 cards and a value of
    // 8, up to 6 table entries are added, fewer if the table is short.
    const int fill = std::max(0, fullCircles - static_cast<int>(shuffledList.size()));
    for (int i = 0; i < fill && i < static_cast<int>(rewardsGachaCustom.listItems.size()); ++i)
        shuffledList.push_back(rewardsGachaCustom.listItems[static_cast<std::size_t>(i)]);
    // Entries that are neither card nor gold drop out here, so the wheel can end up with fewer
    // sectors than `shuffledList`.
    std::vector<RewardModel> cards, gold;
    for (const RewardModel& entry : shuffledList) {
        if (entry.Type == REWARD_TYPE::CARD) cards.push_back(entry);
        if (entry.Type == REWARD_TYPE::GOLD) gold.push_back(entry);
    }
    // Deals the two lists alternately, cards first, and lets the longer one run on: 2 cards and 4
    // gold give card, gold, card, gold, gold, gold.
    for (std::size_t i = 0; i < std::max(cards.size(), gold.size()); ++i) {
        if (i < cards.size()) lstReward.push_back(cards[i]);
        if (i < gold.size()) lstReward.push_back(gold[i]);
    }
}

void UILuckyWheel::InitDaily() {
    DataManager* data = DataManager::Instance;
    if (data)
        for (const RewardModel& entry : rewards.listItems)
            if (OpenCard(*data, entry)) lstReward.push_back(entry);
    // Room left after the open cards, never more than the table holds: with `fullCircles` 8 and 3
    // open cards, the first 5 table entries fill up. With more open cards than `fullCircles` it is
    // 0.
    const std::size_t rest =
        std::min(rewards.listItems.size(),
                 static_cast<std::size_t>(std::max(0, fullCircles - static_cast<int>(lstReward.size()))));
    std::vector<RewardModel> head(rewards.listItems.begin(),
                                  rewards.listItems.begin() + static_cast<std::ptrdiff_t>(rest));
    // Only the filler is shuffled; the open cards stay in front in table order.
    std::shuffle(head.begin(), head.end(), random);
    lstReward.insert(lstReward.end(), head.begin(), head.end());
}

void UILuckyWheel::BuildSectors() {
    _sectorsAngles.clear();
    if (!GachaContent) return;
    for (tf::Transform* parent : {GachaContent, SectorBacks})
        for (std::size_t i = 0; parent && i < parent->childCount(); ++i)
            engine().Destroy(parent->GetChild(i).gameObject());
    const PlayerModel* player = DataManager::Instance ? &DataManager::Instance->player() : nullptr;
    const bool custom = player && player->isLuckySpinCustom;
    const std::size_t n = lstReward.size();
    for (std::size_t i = 0; i < n; ++i) {
        const RewardModel& slot = lstReward[i];
        // Sector 3 of 8 sits at 135 degrees plus `angleOffset`. StartSpin turns the wheel by the
        // negative of this same value, so both have to follow one formula.
        const float sectorAngle = static_cast<float>(i) * 360.0f / static_cast<float>(n) + angleOffset;
        _sectorsAngles.push_back(sectorAngle);
        if (SectorBacks) {
            tf::SceneObject& back = engine().Instantiate(SectorBack, &SectorBacks->gameObject());
            // Centred on the sector: the fill starts half a sector to its left and runs clockwise.
            back.transform().SetLocalEulerAngles({0, 0, sectorAngle + 180.0f / static_cast<float>(n)});
            if (auto* wedge = back.GetComponent<tf::Image>()) {
                wedge->fillAmount = 1.0f / static_cast<float>(n);
                // Colours repeat when there are more sectors than colours; an empty list leaves
                // the template's own colour.
                if (!sectorColours.empty()) wedge->color = sectorColours[i % sectorColours.size()];
            }
        }
        tf::SceneObject& sector = engine().Instantiate(GachaItem, &GachaContent->gameObject());
        sector.SetName(fmt::format("Sector{}", i));
        sector.transform().SetLocalEulerAngles({0, 0, sectorAngle});
        // Such a sector stays without a label, but its angle is already stored, so it can still
        // win.
        if (sector.transform().childCount() < 2) continue;
        tf::SceneObject& icon = sector.transform().GetChild(0).gameObject();
        tf::SceneObject& text = sector.transform().GetChild(1).gameObject();
        if (slot.Type == REWARD_TYPE::GOLD) {
            if (auto* label = text.GetComponent<tf::Text>()) {
                label->text = std::to_string(slot.Value);
                label->color = slot.Color;
            }
            text.SetActive(true);
            icon.SetActive(false);
        } else if (slot.Type == REWARD_TYPE::CARD) {
            // Undoes the sector's own rotation, so on the custom wheel the icon stands upright
            // while the wheel is at angle 0.
            if (custom) icon.transform().SetLocalEulerAngles({0, 0, -sectorAngle});
            // The picture goes on the icon's own child when it has one (a card face), else on it.
            tf::SceneObject& art =
                icon.transform().childCount() > 0 ? icon.transform().GetChild(0).gameObject() : icon;
            if (auto* image = art.GetComponent<tf::Image>()) {
                const auto& mark = slot.TargetType == REWARD_TYPE::HELMET      ? iconHelmet
                                   : slot.TargetType == REWARD_TYPE::CHARACTER ? iconChar
                                                                               : iconBike;
                image->sprite = custom && mark ? mark : PictureOf(slot);
            }
            icon.transform().localScale = glm::vec3(kCardIconScale, kCardIconScale, 1.0f);
            icon.SetActive(true);
            text.SetActive(false);
        }
    }
}

// Calling this can use up the target's free spin, because the flag is cleared as the card is
// chosen. It is therefore not a way to look ahead at the result.
int UILuckyWheel::FixedReward() {
    const int n = static_cast<int>(lstReward.size());
    const PlayerModel* player = DataManager::Instance ? &DataManager::Instance->player() : nullptr;
    auto firstCard = [this] {
        for (std::size_t i = 0; i < lstReward.size(); ++i)
            if (lstReward[i].Type == REWARD_TYPE::CARD) return static_cast<int>(i);
        return 0;
    };
    if (player && player->isLuckySpinCustom) {
        if (player->isCarState == CUSTOMIZE_SELECT::Car && carModel && carModel->IsFreeLuckySpinCustom) {
            carModel->IsFreeLuckySpinCustom = false;
            return firstCard();
        }
        const bool rider = player->isCharState == CUSTOMIZE_SELECT::Char;
        const bool helmet = player->isHelmetState == CUSTOMIZE_SELECT::Helmet;
        if ((rider || helmet) && customModel && customModel->IsFreeLuckySpinCustom) {
            customModel->IsFreeLuckySpinCustom = false;
            return firstCard();
        }
        // With the free spin gone, each custom sector has the same chance, cards and gold alike.
        return RandomIndex(static_cast<std::size_t>(n));
    }
    if (RandomReward) return RandomIndex(static_cast<std::size_t>(n));
    // Without RandomReward the daily wheel shows its cards but lands on gold. With gold in sectors
    // 1, 3 and 4, a draw of 2 from the three gives sector 4.
    std::vector<int> gold;
    for (int i = 0; i < n; ++i)
        if (lstReward[static_cast<std::size_t>(i)].Type == REWARD_TYPE::GOLD) gold.push_back(i);
    if (gold.empty()) {
        tf::Log::Warning("[Gacha] the daily wheel has no gold sector: any sector may win");
        return RandomIndex(static_cast<std::size_t>(n));
    }
    return gold[static_cast<std::size_t>(RandomIndex(gold.size()))];
}

void UILuckyWheel::StartSpin() {
    if (_isStarted) return;
    if (lstReward.size() < 2) {
        tf::Log::Warning(fmt::format("[Gacha] a wheel of {} sectors cannot spin", lstReward.size()));
        return;
    }
    _currentLerpRotationTime = 0;
    gachaAward = FixedReward();
    // Negative, so the wheel turns backwards through all the whole turns and then to the sector.
    // With `angleOffset` 0, `fullCircles` 8 and sector 3 of 8, this is -(135 + 2880) = -3015.
    _finalAngle =
        -(_sectorsAngles[static_cast<std::size_t>(gachaAward)] + static_cast<float>(fullCircles) * 360.0f);
    // Recomputed from the resting angle, because the last spin left the unwrapped number here. At
    // -3015 with 8 sectors that is -67, while the resting -135 gives -3; the first frame would
    // otherwise count 64 false ticks.
    currentSector = static_cast<int>(_startAngle / (360.0f / static_cast<float>(lstReward.size())));
    _isStarted = true;
    OnSpinStart.Raise();
    StartRoutine(SpinSoundAfter(kSpinSoundDelay));
}

tf::Routine UILuckyWheel::SpinSoundAfter(float seconds) {
    co_await tf::WaitSeconds{seconds};
    if (AudioController::Instance) AudioController::Instance->Spin();
}

void UILuckyWheel::Update() {
    // Runs ahead of the `_isStarted` check so a kick can finish after the wheel has stopped. The
    // arrow swings out evenly over `kArrowOut` and back over `kArrowBack`; a negative `arrowTime`
    // means it is at rest.
    if (arrowTime >= 0 && Arrow) {
        arrowTime += time().deltaTime;
        const float kick = arrowTime < kArrowOut
                               ? kArrowKick * arrowTime / kArrowOut
                               : kArrowKick * std::max(0.0f, 1 - (arrowTime - kArrowOut) / kArrowBack);
        Arrow->SetLocalEulerAngles({0, 0, kick});
        if (arrowTime >= kArrowOut + kArrowBack) arrowTime = -1;
    }
    if (!_isStarted) return;
    _currentLerpRotationTime += time().deltaTime;
    bool done = false;
    if (_currentLerpRotationTime >= maxLerpRotationTime || currentAngle == _finalAngle) {
        // Held at the full time, so Ease gives 1 and a late frame still ends on the final angle.
        _currentLerpRotationTime = maxLerpRotationTime;
        done = true;
    }
    const float e = Ease(_currentLerpRotationTime / maxLerpRotationTime);
    SetAngle(_startAngle + (_finalAngle - _startAngle) * e);
    const int sector = static_cast<int>(currentAngle / (360.0f / static_cast<float>(lstReward.size())));
    if (sector != currentSector) {
        // A fast frame may cross several boundaries: each one is a tick.
        tickCount += std::abs(sector - currentSector) - 1;
        currentSector = sector;
        // Tick adds the last crossing itself: a jump from sector -2 to -5 adds 2 above and 1 here,
        // but plays one sound.
        Tick();
    }
    if (done) {
        // Cleared before the event below, so a listener may start another spin from it.
        _isStarted = false;
        // fmod keeps the sign and drops whole turns: -3015 becomes -135.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        // At rest on the same place, in its normalised form: a next spin to the same sector must
        // not read as already there.
        SetAngle(_startAngle);
        // The prize is looked up now, not at the start, so rebuilding `lstReward` during a spin
        // could change what is won.
        OnSpinComplete.Raise(lstReward[static_cast<std::size_t>(gachaAward)]);
    }
}

void UILuckyWheel::SetAngle(float degrees) {
    // Kept with its whole turns and even without a Circle, since Update derives the sector ticks
    // from it.
    currentAngle = degrees;
    if (Circle) Circle->SetLocalEulerAngles({0, 0, degrees});
}

void UILuckyWheel::Tick() {
    ++tickCount;
    // Restarts the kick from the beginning, even if the arrow is still swinging from the tick
    // before.
    arrowTime = 0;
    if (tickSound) tickSound->PlaySound();
}

} // namespace Pellam
