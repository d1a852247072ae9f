/*
 * Feeds a recorded race back in on two separate counters. Controls are looked up by physics step,
 * counted from the step Begin stores; frame lengths and commands are looked up by the number of
 * frames BeforeFrame has handed out. The start step is shared with the drivers, so a later Begin
 * also moves the ones already made.
 */
#include "race/replay/ReplayPlayback.h"

#include "engine/Time.h"
#include "race/LevelController.h"
#include "race/replay/ReplayRecorder.h"

namespace Pellam {

class ReplayPlayback::Driver final : public tf::IBikeInput {
public:
    Driver(std::shared_ptr<const Replay> replay, std::shared_ptr<std::int64_t> startStep,
           const tf::Time* clock)
        : replay(std::move(replay)), startStep(std::move(startStep)), clock(clock) {}

    bool IsSpeedUpPressed() override { return Has(ReplayControl::SpeedUp); }
    bool IsBrakePressed() override { return Has(ReplayControl::Brake); }
    bool IsRotateCWPressed() override { return Has(ReplayControl::RotateCW); }
    bool IsRotateCCWPressed() override { return Has(ReplayControl::RotateCCW); }

private:
    bool Has(std::uint8_t bit) const {
        // The clock pointer is copied when the driver is made, so one made before Begin answers
        // nothing pressed.
        if (!clock) return false;
        return (replay->ControlsAt(ReplayRecorder::StepSinceStart(*clock, *startStep)) & bit) != 0;
    }
    std::shared_ptr<const Replay> replay;
    std::shared_ptr<std::int64_t> startStep;
    const tf::Time* clock;
};

void ReplayPlayback::Begin(const tf::Time& time) {
    clock = &time;
    *startStep = ReplayRecorder::StepNow(time);
    frames = 0;
    nextCommand = 0;
}

float ReplayPlayback::BeforeFrame(LevelController& race) {
    const auto& commands = record->commands;
    // With 120 frames handed out, commands stamped 120 run now in recorded order; one stamped 121
    // waits for the next call.
    for (; nextCommand < commands.size() && commands[nextCommand].frame <= frames; ++nextCommand) {
        switch (commands[nextCommand].command) {
        case ReplayCommand::Continue:
            race.ContinueGame();
            break;
        case ReplayCommand::Pause:
            race.PauseGame(true);
            break;
        case ReplayCommand::Resume:
            race.PauseGame(false);
            break;
        }
    }
    return record->FrameSeconds(frames++);
}

std::unique_ptr<tf::IBikeInput> ReplayPlayback::MakeDriver() const {
    return std::make_unique<Driver>(record, startStep, clock);
}

} // namespace Pellam
