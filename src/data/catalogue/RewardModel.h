#pragma once
/// RewardModel: one prize of a reward table; RewardData: a table (DAILY login rewards or GACHA
/// luck-game prizes). Screens work on copies of the tables.

#include "data/catalogue/Assets.h"
#include "data/records/Enums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pellam {

struct RewardModel {
    std::int32_t ID = 0;
    std::int32_t TargetID = 0; ///< for a CARD prize: the bike, helmet or rider it counts toward
    REWARD_TYPE Type = REWARD_TYPE::GOLD;
    REWARD_TYPE TargetType = REWARD_TYPE::NONE;
    std::int32_t Value = 100; ///< gold or cards; for a daily CAR prize, the bike's ID
    std::string Name = "Gold";
    SpriteRef Thumb;
    SpriteRef Icon;
    Colour Color{1, 1, 1, 1};
    bool IsFree = true;

    friend bool operator==(const RewardModel&, const RewardModel&) = default;
};

struct RewardData {
    REWARD_DATA_TYPE type = REWARD_DATA_TYPE::NONE;
    std::vector<RewardModel> listItems;

    friend bool operator==(const RewardData&, const RewardData&) = default;
};

} // namespace Pellam
