#pragma once
/// IngameScreen: what the race controller needs of the in-race screen: the bike's input source,
/// the reset at race start, and the win and fail banners, which end by calling
/// LevelController::CompleteGame() and LevelController::FailGame(). The in-race popup `UIIngame`
/// implements it; HeadlessIngame stands in for it in headless runs.

#include "kits/bike/BikeInput.h"

namespace Pellam {

/// The in-race popup class; the controller shows and hides it through the popup manager.
class UIIngame;

class IngameScreen : public tf::IBikeInput {
public:
    /// Clock "00:00:00" and the level number.
    virtual void ResetUI() = 0;
    /// The finish was reached: win banner, then LevelController::CompleteGame().
    virtual void CompleteLevel() = 0;
    /// The run failed: fail banner, then LevelController::FailGame().
    virtual void FailLevel() = 0;
};

} // namespace Pellam
