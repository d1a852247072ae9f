#pragma once
/// Pictures of reward-table prizes: the coin for gold, and the garage thumbnail of the bike, rider
/// or helmet a bike prize or blueprint card stands for (the card sprite when the target is unknown).

#include "data/catalogue/RewardModel.h"

#include <memory>

namespace tf {
struct Sprite;
}

namespace Pellam {

std::shared_ptr<const tf::Sprite> PictureOf(const RewardModel& reward);

} // namespace Pellam
