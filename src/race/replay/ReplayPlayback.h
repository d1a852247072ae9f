#pragma once
/// ReplayPlayback: what re-runs a recorded race: the bike's driver answers each physics step with
/// the recorded controls, and the one who steps the engine asks it for each frame's length and
/// lets it give the player's continues and pauses before the frames they came before. Begin it
/// right before LevelController::StartLevel, as the recording began there.

#include "kits/bike/BikeInput.h"
#include "race/replay/Replay.h"

#include <cstdint>
#include <memory>

namespace tf {
struct Time;
}

namespace Pellam {

class LevelController;

class ReplayPlayback {
public:
    explicit ReplayPlayback(std::shared_ptr<const Replay> replay) : record(std::move(replay)) {}

    const Replay& replay() const { return *record; }
    void Begin(const tf::Time& time);
    /// Gives the commands due before the next frame; returns that frame's length in seconds.
    float BeforeFrame(LevelController& race);
    /// A driver for a new bike: the recorded controls of each step.
    std::unique_ptr<tf::IBikeInput> MakeDriver() const;
    std::uint64_t FramesPlayed() const { return frames; }

private:
    class Driver;
    std::shared_ptr<const Replay> record;
    std::shared_ptr<std::int64_t> startStep = std::make_shared<std::int64_t>(0);
    const tf::Time* clock = nullptr;
    std::uint64_t frames = 0;
    std::size_t nextCommand = 0;
};

} // namespace Pellam
