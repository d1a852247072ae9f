/*
 * Picks a sprite by prize type: gold and unlisted types take a skin sprite directly, while bikes
 * and cards share one catalogue lookup.
 */
#include "screens/rewards/RewardArt.h"

#include "data/DataManager.h"
#include "screens/garage/GarageThumbs.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

// Each catalogue lookup that finds nothing falls through to the card sprite, as does a missing
// DataManager or an unhandled type.
std::shared_ptr<const tf::Sprite> TargetPicture(REWARD_TYPE type, std::int32_t id) {
    DataManager* data = DataManager::Instance;
    if (data && type == REWARD_TYPE::CAR)
        if (CarModel* car = data->cars ? data->cars->Find(id) : nullptr) return ThumbOf(*car);
    if (data && type == REWARD_TYPE::CHARACTER)
        if (CustomModel* item = data->GetChar(id)) return ThumbOf(*item);
    if (data && type == REWARD_TYPE::HELMET)
        if (CustomModel* item = data->GetHelmet(id)) return ThumbOf(*item);
    return UiBuild::Skin().Sprite(UiSprite::Card);
}

} // namespace

std::shared_ptr<const tf::Sprite> PictureOf(const RewardModel& reward) {
    switch (reward.Type) {
    case REWARD_TYPE::GOLD:
        return UiBuild::Skin().Sprite(UiSprite::Coin);
    case REWARD_TYPE::CAR:
        return TargetPicture(REWARD_TYPE::CAR, reward.Value);
    case REWARD_TYPE::CARD:
        // A card keeps its catalogue id in TargetID because its Value is a count; a bike prize has
        // the id in Value.
        return TargetPicture(reward.TargetType, reward.TargetID);
    default:
        return UiBuild::Skin().Sprite(UiSprite::Card);
    }
}

} // namespace Pellam
