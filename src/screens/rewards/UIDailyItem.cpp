/*
 * Paints a day tile from a reward and the player record, keeping the reward so that later calls
 * can compare its ID with dayLogin. SetData paints everything through SetCommon and then settles
 * what depends on the prize type, while OnClaim only touches up today's tile.
 */
#include "screens/rewards/UIDailyItem.h"

#include "data/records/PlayerModel.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "l10n/Localization.h"
#include "screens/rewards/RewardArt.h"
#include "ui/Image.h"
#include "ui/Text.h"

#include <fmt/format.h>

namespace Pellam {

namespace {

constexpr float kBikeScale = 0.35f;

} // namespace

void UIDailyItem::SetData(const RewardModel& daily, const PlayerModel& player) {
    currentReward = daily;
    // A prize of another type still shows its day, but no picture or number: it grants nothing.
    SetCommon(player);
    const bool gold = daily.Type == REWARD_TYPE::GOLD;
    const bool bike = daily.Type == REWARD_TYPE::CAR;
    if (txtNumber) {
        // Copied so that the stored text function does not refer to the caller's reward.
        const std::int32_t value = daily.Value;
        if (gold)
            txtNumber->Localize([value] { return fmt::format(fmt::runtime(tf::Tr("+{0} Coins")), value); });
        else
            txtNumber->text = bike ? daily.Name : "";
    }
    if (imgThumb) {
        imgThumb->gameObject().SetActive(gold || bike);
        const float scale = bike ? kBikeScale : 1.0f;
        // Applied after SetCommon has set the native size, so 0.35 shrinks the picture from its
        // own dimensions.
        imgThumb->transform().localScale = glm::vec3(scale, scale, 1.0f);
    }
}

void UIDailyItem::OnClaim(const PlayerModel& player) {
    if (currentReward.ID != player.dayLogin) return;
    if (imgTick) imgTick->SetActive(true);
    SetBackground(bgNormal);
}

void UIDailyItem::SetCommon(const PlayerModel& player) {
    const bool claimable = player.dayLogin == currentReward.ID && !player.dailyReward;
    const bool past = currentReward.ID < player.dayLogin;
    if (imgTick) imgTick->SetActive(past);
    // With dayLogin at 4 and unclaimed, tile 3 is normal, tile 4 active and tile 5 locked.
    SetBackground(past ? bgNormal : claimable ? bgActive : bgLock);
    if (imgThumb) {
        imgThumb->sprite = PictureOf(currentReward);
        imgThumb->SetNativeSize();
    }
    const std::int32_t day = currentReward.ID;
    if (txtDay) txtDay->Localize([day] { return fmt::format(fmt::runtime(tf::Tr("Day {0}")), day); });
}

void UIDailyItem::SetBackground(const TileLook& look) {
    if (!imgBg) return;
    // A look without a sprite keeps the current one and changes only the tint.
    if (look.sprite) imgBg->sprite = look.sprite;
    imgBg->color = look.colour;
}

} // namespace Pellam
