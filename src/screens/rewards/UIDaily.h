#pragma once
/// UIDaily: the seven-day login calendar the boot shows while a daily reward is due. Each showing
/// (its entry's start) builds or refreshes one tile per table entry under DailyContent; only today's tile
/// reacts to a tap. A claim marks the day claimed, grants the day's gold (counted up by the garage's counter)
/// or unlocks and equips its bike, toasts it, saves, and after one second opens the garage. A second claim on
/// the same day does nothing; a day without a gold or bike entry is marked claimed and grants nothing.

#include "data/catalogue/RewardModel.h"
#include "engine/Resources.h"
#include "ui_kit/PopupBase.h"

namespace tf {
class Transform;
}

namespace Pellam {

class UIDaily : public PopupBase {
public:
    static constexpr float kToastSeconds = 3.0f;
    static constexpr float kGarageDelay = 1.0f;

    RewardData dailyData;
    tf::Template DailyItem; ///< a day tile: a UIDailyItem and a button
    tf::Transform* DailyContent = nullptr;

    UIDaily();

    void InitDaily();
    /// Today's tile was tapped: claims unless today's reward is claimed already.
    void OnClaim();
    /// Steps 1 to 3 of the claim at once; the garage follows after kGarageDelay.
    void ClaimDaily(int multiple = 1);

private:
    tf::Routine OpenGarageAfter(float seconds);
};

} // namespace Pellam
