/*
 * Builds a Replay from three streams while a race runs. The race controller's events start the
 * record, add the player's commands and end it; Update groups frame lengths into runs; the bike's
 * control queries pass through Note, which gathers the bits of one physics step until a query for
 * another step makes CloseSteps append them. Frames and steps are counted separately, both from
 * Begin. Finish flushes the step still open and hands the record to the store.
 */
#include "race/replay/ReplayRecorder.h"

#include "data/catalogue/LevelModel.h"
#include "engine/Engine.h"
#include "kits/bike/Bike.h"
#include "physics/Rigidbody2D.h"
#include "race/LevelController.h"
#include "race/content/TerrainLevelJson.h"
#include "race/replay/ReplayStore.h"
#include "race/screen/IngameScreen.h"

#include <cmath>

namespace Pellam {
namespace {

/// Answers nothing pressed while no screen is there.
struct NoInput final : tf::IBikeInput {
    bool IsSpeedUpPressed() override { return false; }
    bool IsBrakePressed() override { return false; }
    bool IsRotateCWPressed() override { return false; }
    bool IsRotateCCWPressed() override { return false; }
};

} // namespace

std::int64_t ReplayRecorder::StepNow(const tf::Time& time) {
    // Rounded, not truncated: a quotient of 2.9999 must still count as step 3.
    return std::llround(time.fixedTime / time.fixedDeltaTime);
}

std::uint64_t ReplayRecorder::StepSinceStart(const tf::Time& time, std::int64_t startStep) {
    const std::int64_t step = StepNow(time) - startStep;
    // A step at or before the start gives 0; a negative difference would otherwise turn into a
    // huge unsigned index.
    return step > 0 ? static_cast<std::uint64_t>(step) : 0;
}

void ReplayRecorder::Awake() {
    // The events belong to the class, not to one controller, so each handler is added under
    // `this`, the key by which OnDestroy removes it.
    LevelController::OnRaceStarting.Add([this] { Begin(); }, this);
    LevelController::OnPlayerContinue.Add([this] { Command(ReplayCommand::Continue); }, this);
    LevelController::OnPlayerPause.Add(
        [this](bool pause) { Command(pause ? ReplayCommand::Pause : ReplayCommand::Resume); }, this);
    LevelController::OnFinish.Add([this] { Finish(); }, this);
}

void ReplayRecorder::OnDestroy() {
    LevelController::OnRaceStarting.RemoveAll(this);
    LevelController::OnPlayerContinue.RemoveAll(this);
    LevelController::OnPlayerPause.RemoveAll(this);
    LevelController::OnFinish.RemoveAll(this);
    // Cleared only while it still points here, so a tap that another object has taken since stays
    // in place.
    if (LevelController::Instance && LevelController::Instance->inputTap == this)
        LevelController::Instance->inputTap = nullptr;
}

void ReplayRecorder::OnEnable() {
    if (LevelController::Instance) LevelController::Instance->inputTap = this;
}

void ReplayRecorder::OnDisable() {
    if (LevelController::Instance && LevelController::Instance->inputTap == this)
        LevelController::Instance->inputTap = nullptr;
}

tf::IBikeInput& ReplayRecorder::screen() {
    // Static because a reference to it is returned; it holds no state, so sharing it does no harm.
    static NoInput none;
    LevelController* race = LevelController::Instance;
    return race && race->levelUI ? static_cast<tf::IBikeInput&>(*race->levelUI) : none;
}

void ReplayRecorder::Begin() {
    LevelController* race = LevelController::Instance;
    if (!race) return;
    // Taken again at each start, because OnEnable skips it when no controller exists yet.
    race->inputTap = this;
    record = Replay{};
    record.build = ReplayBuildId();
    record.mode = race->request.mode;
    record.level = race->request.level;
    record.car = race->request.car;
    const RemoteConfig& remote = race->Remote();
    record.useTimeUp = remote.UseTimeUp;
    record.timeUpValue = remote.TimeUpValue;
    record.timeUpExtra = remote.TimeUpExtra;
    record.maxRevive = remote.MaxRevive;
    // Without a current level or its text the hash keeps its default of 0.
    if (race->CurrentLevel)
        if (const auto text =
                engine().resources().LoadText(LevelContentFile(race->CurrentLevel->TerrainData)))
            record.levelHash = LevelContentHash(*text);
    startStep = StepNow(time());
    startFrame = time().frameCount;
    framesSeen = 0;
    openStep = 0;
    openBits = 0;
    closedSteps = 0;
    active = true;
}

void ReplayRecorder::Update() {
    // The frame the race was started in (a routine of the router's) is not one of the race's.
    if (!active || time().frameCount <= startFrame) return;
    const float seconds = time().unscaledDeltaTime;
    // Lengths are compared exactly, since a re-run needs the same bits; signbit tells 0 from -0,
    // which compare equal.
    if (record.frames.empty() || record.frames.back().seconds != seconds ||
        std::signbit(record.frames.back().seconds) != std::signbit(seconds))
        record.frames.push_back({0, seconds});
    ++record.frames.back().count;
    ++framesSeen;
}

bool ReplayRecorder::Note(std::uint8_t bit, bool pressed) {
    // Outside a recording the answer passes through unrecorded, so the bike is steered the same
    // either way.
    if (!active) return pressed;
    const std::uint64_t step = StepSinceStart(time(), startStep);
    // No signal marks the end of a step: the first query for a different one closes the open step.
    if (step != openStep) {
        CloseSteps();
        openStep = step;
    }
    if (pressed) openBits |= bit;
    return pressed;
}

void ReplayRecorder::CloseSteps() {
    auto append = [this](std::uint8_t bits, std::uint64_t count) {
        if (count == 0) return;
        if (!record.controls.empty() && record.controls.back().bits == bits)
            record.controls.back().steps += static_cast<std::uint32_t>(count);
        else
            record.controls.push_back({static_cast<std::uint32_t>(count), bits});
        closedSteps += count;
    };
    // closedSteps is also the index of the next step to write. With closedSteps 3 and openStep 5,
    // steps 3 and 4 go in empty, then step 5 with its bits, which leaves closedSteps at 6. A step
    // already in the runs is not added twice.
    if (openStep >= closedSteps) {
        append(0, openStep - closedSteps); // steps nobody asked about: no controls
        append(openBits, 1);
    }
    openBits = 0;
}

void ReplayRecorder::Command(ReplayCommand command) {
    // Stamped with the frames counted so far: after 10 frames the stamp is 10, and playback gives
    // the command before it hands out frame index 10.
    if (active) record.commands.push_back({framesSeen, command});
}

void ReplayRecorder::Finish() {
    LevelController* race = LevelController::Instance;
    if (!active || !race) return;
    // No later query will close the last step, so it is flushed here.
    CloseSteps();
    active = false;
    record.end.finished = true;
    record.end.time = race->timeLevel;
    // Without a rig, bike or chassis the pose stays at zero and the replay is still kept.
    if (const tf::BikeRig* rig = race->bikeAndCharacter.get())
        if (const tf::Rigidbody2D* chassis = rig->bike() ? rig->bike()->chassis() : nullptr) {
            record.end.x = chassis->position().x;
            record.end.y = chassis->position().y;
            record.end.angle = chassis->angle();
        }
    KeepReplay(engine().app().persistentDataPath, record);
}

} // namespace Pellam
