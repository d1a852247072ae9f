/*
 * Builds each reward table by value from three small builders, one per kind of prize, so a caller
 * owns its copy. Value changes meaning with the type: an amount for gold, a bike id for a bike and
 * a count for a card.
 */
#include "screens/rewards/RewardTables.h"

#include <glm/vec4.hpp>

namespace Pellam::RewardTables {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGold{1.0f, 0.86f, 0.3f, 1};

RewardModel Gold(std::int32_t id, std::int32_t amount, glm::vec4 colour = kWhite) {
    RewardModel reward;
    reward.ID = id;
    reward.Type = REWARD_TYPE::GOLD;
    reward.Value = amount;
    reward.Name = "Gold";
    reward.Color = colour;
    return reward;
}

RewardModel Bike(std::int32_t day, std::int32_t bikeId, const char* name) {
    RewardModel reward;
    reward.ID = day;
    reward.Type = REWARD_TYPE::CAR;
    reward.Value = bikeId;
    reward.Name = name;
    return reward;
}

// The target pair says which item the card belongs to, and PictureOf looks up that pair rather
// than Value.
RewardModel Card(std::int32_t id, REWARD_TYPE target, std::int32_t targetId, const char* name) {
    RewardModel reward;
    reward.ID = id;
    reward.Type = REWARD_TYPE::CARD;
    reward.TargetType = target;
    reward.TargetID = targetId;
    reward.Value = 1;
    reward.Name = name;
    reward.IsFree = false;
    return reward;
}

} // namespace

// IDs are the login days that UIDaily compares with dayLogin, so they must stay unique and follow
// the days: on day 4 the entry with ID 4 gives bike 3.
RewardData Daily() {
    return {REWARD_DATA_TYPE::DAILY,
            {Gold(1, 200), Gold(2, 300), Gold(3, 500), Bike(4, 3, "Mud Hopper"), Gold(5, 800), Gold(6, 1000),
             Bike(7, 5, "Canyon Kid")}};
}

RewardData Gacha() {
    return {REWARD_DATA_TYPE::GACHA,
            {Gold(1, 100), Gold(2, 300, kGold), Gold(3, 150), Gold(4, 500, kGold), Gold(5, 200),
             Gold(6, 1000, kGold), Gold(7, 250), Gold(8, 400), Gold(9, 120), Gold(10, 750, kGold),
             Gold(11, 50), Card(12, REWARD_TYPE::CAR, 5, "Canyon Kid"),
             Card(13, REWARD_TYPE::CAR, 8, "Titan Trial")}};
}

RewardData GachaCustom() {
    return {REWARD_DATA_TYPE::GACHA,
            {Gold(1, 100), Gold(2, 300, kGold), Gold(3, 150), Gold(4, 500, kGold), Gold(5, 200)}};
}

// Carries the same GACHA type as both wheel tables, so the type alone does not tell them apart.
RewardData LuckyCard() {
    return {REWARD_DATA_TYPE::GACHA,
            {Gold(1, 100), Gold(2, 150), Gold(3, 200), Gold(4, 250), Gold(5, 300), Gold(6, 500)}};
}

} // namespace Pellam::RewardTables
