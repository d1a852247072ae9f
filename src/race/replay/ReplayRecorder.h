#pragma once
/// ReplayRecorder: records every race of its scene as a Replay. From the race controller's start it
/// notes each frame's length; it sits between each new bike and the in-race screen (the race
/// controller's input tap) and notes the controls the bike took on each physics step; it notes the
/// player's continues and pauses by the frame they came before. On the finish it notes the race
/// clock and the chassis pose, and a data directory, when there is one, keeps the replay (see
/// ReplayStore). The cost per physics step is a compare and, when the controls change, an append.

#include "engine/Component.h"
#include "kits/bike/BikeInput.h"
#include "race/replay/Replay.h"

#include <cstdint>

namespace Pellam {

class LevelController;

class ReplayRecorder : public tf::Component, public tf::IBikeInput {
public:
    /// The race recorded last (complete once `finished`).
    const Replay& replay() const { return record; }
    bool recording() const { return active; }
    bool finished() const { return record.end.finished; }

    bool IsSpeedUpPressed() override { return Note(ReplayControl::SpeedUp, screen().IsSpeedUpPressed()); }
    bool IsBrakePressed() override { return Note(ReplayControl::Brake, screen().IsBrakePressed()); }
    bool IsRotateCWPressed() override { return Note(ReplayControl::RotateCW, screen().IsRotateCWPressed()); }
    bool IsRotateCCWPressed() override {
        return Note(ReplayControl::RotateCCW, screen().IsRotateCCWPressed());
    }

    /// The physics step of the race now: 0 is the first step after the race was started.
    static std::uint64_t StepSinceStart(const tf::Time& time, std::int64_t startStep);
    static std::int64_t StepNow(const tf::Time& time);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Begin();
    void Finish();
    void Command(ReplayCommand command);
    bool Note(std::uint8_t bit, bool pressed);
    /// Puts the controls of `openStep` (and the unasked steps before it) into the runs.
    void CloseSteps();
    tf::IBikeInput& screen();

    Replay record;
    bool active = false;
    std::int64_t startStep = 0;
    std::int64_t startFrame = 0;
    std::uint32_t framesSeen = 0;
    std::uint64_t openStep = 0; ///< the step whose controls are being asked
    std::uint8_t openBits = 0;
    std::uint64_t closedSteps = 0; ///< steps already in the runs
};

} // namespace Pellam
