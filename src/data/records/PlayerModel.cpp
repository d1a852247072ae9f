/*
 * Puts a player record back to its defaults, whole or just its daily part, and formats nicknames:
 * 42 becomes KT00042.
 */
#include "data/records/PlayerModel.h"

#include <fmt/format.h>

namespace Pellam {

void PlayerModel::ResetData(DateTime now, int nameNumber) {
    *this = PlayerModel{};
    name = NickName(nameNumber);
    lastLogin = now;
}

void PlayerModel::ResetDaily() {
    dailyReward = false;
    dailyRewardShow = false;
    dailyGacha = 1;
}

std::string PlayerModel::NickName(int nameNumber) {
    return fmt::format("KT{:05d}", nameNumber);
}

} // namespace Pellam
