/*
 * Runs the in-race screen's duties without drawing: input queries go to the seat's driver, physics
 * steps count flips into the player's gold, and the banners become timed waits that end in the
 * level controller.
 */
#include "race/screen/HeadlessIngame.h"

#include "data/records/Saturating.h"
#include "data/records/PlayerModel.h"
#include "race/LevelController.h"

namespace Pellam {

HeadlessIngame::HeadlessIngame(DriverFactory makeDriver) : seat(std::move(makeDriver)) {
    Answers<UIIngame>();
}

void HeadlessIngame::FixedUpdate() {
    // The returned driver is not needed here; the call comes before the seat's bike is read.
    seat.Driver();
    const tf::BikeRig* rig = seat.bike();
    // Only flips of the race itself count: not the tumble of a braked bike past the finish line.
    if (!rig || !LevelController::Instance || !LevelController::Instance->IsPlay()) return;
    PlayerModel* player = LevelController::Instance->_player;
    // Step comes before the player test, so flips are counted even without a player record.
    if (flips.Step(rig->IsFrontGrounded(), rig->IsBackGrounded(), rig->Up()) && player)
        player->CoinFlip = SaturatingAdd(player->CoinFlip, FlipCounter::kGoldPerFlip);
}

void HeadlessIngame::CompleteLevel() {
    StartRoutine(HandOver(kWinBannerSeconds, true));
}

void HeadlessIngame::FailLevel() {
    StartRoutine(HandOver(kFailBannerSeconds, false));
}

tf::Routine HeadlessIngame::HandOver(float seconds, bool complete) {
    co_await tf::WaitSeconds{seconds};
    // Looked up after the wait, since the race may have gone meanwhile.
    if (!LevelController::Instance) co_return;
    if (complete)
        LevelController::Instance->CompleteGame();
    else
        LevelController::Instance->FailGame();
}

} // namespace Pellam
