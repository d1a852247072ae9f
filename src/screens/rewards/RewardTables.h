#pragma once
/// The game's reward tables, kept with the screens as their layout is: the seven login days, the
/// daily wheel's prizes (gold at the head, the blueprint cards after it: the wheel puts the open
/// cards first and fills the rest from the head) and the
/// gold that fills a custom wheel between its target's cards, and the gold of the card draw (its
/// prizes once every blueprint bike is unlocked, and beside them from the eighth box on).

#include "data/catalogue/RewardModel.h"

namespace Pellam::RewardTables {

RewardData Daily();
RewardData Gacha();
RewardData GachaCustom();
RewardData LuckyCard();

} // namespace Pellam::RewardTables
