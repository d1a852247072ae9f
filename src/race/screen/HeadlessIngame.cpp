#include "race/screen/HeadlessIngame.h"

#include "data/records/PlayerModel.h"
#include "race/LevelController.h"

namespace Pellam {

HeadlessIngame::HeadlessIngame(DriverFactory makeDriver) : makeDriver(std::move(makeDriver)) {
    Answers<UIIngame>();
}

tf::IBikeInput* HeadlessIngame::Driver() {
    tf::BikeRig* rig =
        LevelController::Instance ? LevelController::Instance->bikeAndCharacter.get() : nullptr;
    if (rig != driven.get() || !rig) {
        // A new bike, or none: a driver must never outlive the bike it steers.
        driven = rig;
        driver = rig && makeDriver ? makeDriver(*rig) : nullptr;
    }
    return driver.get();
}

void HeadlessIngame::FixedUpdate() {
    Driver();
    const tf::BikeRig* rig = driven.get();
    // Only flips of the race itself count: not the tumble of a braked bike past the finish line.
    if (!rig || !LevelController::Instance || !LevelController::Instance->IsPlay()) return;
    if (flips.Step(rig->IsFrontGrounded(), rig->IsBackGrounded(), rig->Up()))
        if (LevelController::Instance && LevelController::Instance->_player)
            LevelController::Instance->_player->CoinFlip += FlipCounter::kGoldPerFlip;
}

void HeadlessIngame::CompleteLevel() {
    StartRoutine(HandOver(kWinBannerSeconds, true));
}

void HeadlessIngame::FailLevel() {
    StartRoutine(HandOver(kFailBannerSeconds, false));
}

tf::Routine HeadlessIngame::HandOver(float seconds, bool complete) {
    co_await tf::WaitSeconds{seconds};
    if (!LevelController::Instance) co_return;
    if (complete)
        LevelController::Instance->CompleteGame();
    else
        LevelController::Instance->FailGame();
}

} // namespace Pellam
