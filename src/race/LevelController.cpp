/*
 * Runs a race as a coroutine from loading to the clock start, then reacts to events: the physics
 * step drives the clock, the goal and crash calls end the run, and the end screens come after a
 * short delay and an interstitial. The inherited race state decides whether a stop, finish or
 * revive counts, and this code carries out the result on the bike, the screens and the level.
 * StartLevel must have filled the request, player and level first. A respawn replaces the whole
 * bike, so code here reaches it through `bikeAndCharacter` and tests for null.
 */
#include "race/LevelController.h"

#include "ads/AdsController.h"
#include "ads/LoadingInter.h"
#include "analytics/FirebaseLogger.h"
#include "audio/AudioSource.h"
#include "data/DataManager.h"
#include "data/records/Saturating.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/bike/Bike.h"
#include "race/Level.h"
#include "race/Vibration.h"
#include "race/content/TerrainLevelJson.h"
#include "race/screen/IngameScreen.h"
#include "race/screen/RacePopups.h"
#include "render/Camera.h"
#include "ui_kit/UIManager.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

constexpr float kSpawnHeight = 1.5f;
constexpr float kPollSeconds = 0.1f;
constexpr float kClockDelay = 0.2f;
constexpr float kHandOverDelay = 0.6f;
constexpr int kCrashVibrationMs = 200;

// Without a popup manager nothing is shown and `onShowStart` is dropped without being called.
template <typename T> void Show(UIManager::Callback onShowStart = {}) {
    if (UIManager::Instance) UIManager::Instance->ShowPopup<T>(std::move(onShowStart), {}, 0, true);
}

} // namespace

void LevelController::Awake() {
    Instance = this;
    // A screen set in the scene wins. The cast yields null if the popup is of another class, which
    // is why uses of `levelUI` are guarded.
    if (!levelUI && UIManager::Instance)
        levelUI = dynamic_cast<IngameScreen*>(UIManager::Instance->GetPopup<UIIngame>());
}

void LevelController::OnDestroy() {
    // Clears the pointer only if it is still ours, so destroying an old controller after a new one
    // woke does not wipe out the new one.
    if (Instance == this) Instance = nullptr;
}

const RemoteConfig& LevelController::Remote() const {
    // Static, so the returned reference stays valid after the call.
    static const RemoteConfig defaults;
    return _player ? _player->remoteConfig : defaults;
}

// Reads `request`, so StartLevel stores that first. The log names just the first missing piece, in
// the order data service, current level, Level object.
bool LevelController::TakeRaceData() {
    DataManager* data = DataManager::Instance;
    _player = data ? &data->player() : nullptr;
    CurrentLevel = data ? data->GetLevel(request.level, request.mode) : nullptr;
    level = engine().FindObjectOfType<Level>();
    if (_player && CurrentLevel && level) return true;
    tf::Log::Error(fmt::format("[LevelController] cannot start the race: {} missing",
                               !data           ? "the data service"
                               : !CurrentLevel ? "the current level"
                                               : "the Level object"));
    return false;
}

// --- start -------------------------------------------------------------------------------------

tf::Routine LevelController::StartLevel(RaceRequest race) {
    ResetRace();
    request = std::move(race);
    if (!TakeRaceData()) co_return;
    // On a whole physics step, whatever the menus left: a replay re-runs the race step for step.
    engine().RestartFixedSteps();
    if (!OnRaceStarting.Empty()) OnRaceStarting.Raise();
    level->contentName = CurrentLevel->TerrainData;
    level->terrainData = LoadTerrainLevelData(engine().resources(), CurrentLevel->TerrainData);
    if (!level->terrainData) co_return; // logged: this level cannot be built
    co_await level->GenMapCoroutine();

    // The finish goal exists only once the map coroutine has placed the objects, so the
    // subscription cannot come earlier.
    if (tf::FinishGoal* goal = level->FinishPoint.get())
        goal->OnGoalReached.Add([this] { OnGoalReached(); }, this);
    level->GenMesh(CurrentLevel->Theme, true);
    co_await tf::WaitSeconds{kPollSeconds};

    // The loop ends when the level's mesh callback sets its ready flag; the bike must not spawn
    // before the ground is complete.
    while (!level->IsReady())
        co_await tf::WaitSeconds{kPollSeconds};
    RespawnBike(level->StartPoint ? level->StartPoint->position() : glm::vec3(0.0f));
    if (!OnLevelLoaded.Empty()) OnLevelLoaded.Raise();
    Show<UIIngame>([this] {
        if (levelUI) levelUI->ResetUI();
    });
    FirebaseLogger::LevelStart(request.mode, request.level, request.car);
    if (engineStartSound) engineStartSound->Play();
    co_await tf::WaitSeconds{kClockDelay};

    // The clock flag and the brake release go together, so the bike is free to move from the
    // moment the race counts as started.
    isStart = true;
    ReleaseBike();
    if (AdsController::Instance) AdsController::Instance->LoadMrecEndLevel(true);
}

// --- bike --------------------------------------------------------------------------------------

void LevelController::RespawnBike(glm::vec3 pos) {
    // The raw position is saved and the spawn height is added only for placing the rig. A
    // checkpoint at y 2 spawns the bike at 3.5 and stays 2, so repeated revives do not climb.
    savePos = pos;
    ClearBike();
    const DataManager* data = DataManager::Instance;
    const CarModel* car = data && data->cars ? data->cars->Find(request.car) : nullptr;
    CarObject = car ? engine().Instantiate(car->Source, &gameObject()) : nullptr;
    tf::BikeRig* rig = CarObject ? CarObject->GetComponent<tf::BikeRig>() : nullptr;
    if (!rig) {
        tf::Log::Error(fmt::format("[LevelController] no bike template at \"{}\"", car ? car->Source : ""));
        return;
    }
    bikeAndCharacter = rig;
    rig->SetPosition(savePos + glm::vec3(0.0f, kSpawnHeight, 0.0f));
    CarObject->SetActive(true);
    rig->useUserInput = true;
    rig->SetInputSource(inputTap ? inputTap : levelUI);
    // Held still until the race runs (ReleaseBike), so it cannot roll off before the clock starts.
    if (rig->bike()) rig->bike()->isBraking = true;
    if (level) {
        if (tf::Camera* camera = level->GetCamera()) camera->gameObject().SetActive(true);
        level->SetupCamera(rig->TorsoBody());
    }
}

// With no bike yet it just resets the members, so the first spawn can call it too.
void LevelController::ClearBike() {
    if (tf::BikeRig* rig = bikeAndCharacter.get()) {
        rig->SetInputSource(nullptr); // it goes at the end of the frame, the roll-out now
        engine().Destroy(rig->gameObject());
    }
    rollOut.reset();
    bikeAndCharacter.Reset(nullptr);
    CarObject = nullptr;
}

void LevelController::SavePoint() {
    if (!IsPlay()) return;
    if (tf::BikeRig* rig = bikeAndCharacter.get()) savePos = rig->Position();
}

// --- clock and stops ---------------------------------------------------------------------------

void LevelController::FixedUpdate() {
    const ClockEvent event = StepClock(time().fixedDeltaTime, Remote());
    if (event != ClockEvent::None) OnTimeUp(event);
}

// A failed clock goes straight to the fail banner; the other event that arrives here plays the
// sound and opens the time-up popup.
void LevelController::OnTimeUp(ClockEvent event) {
    if (event == ClockEvent::Failed) {
        if (levelUI) levelUI->FailLevel();
        return;
    }
    if (timeupSound) timeupSound->Play();
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UITimeUp>(-1.0f);
}

// Not tied to IsPlay, and listeners are told before the flag and the bike change. Pausing cuts the
// rider's input and holds the parking brake; resuming undoes both.
void LevelController::PauseGame(bool active) {
    if (!OnPlayerPause.Empty()) OnPlayerPause.Raise(active);
    isPause = active;
    if (tf::BikeRig* rig = bikeAndCharacter.get()) {
        rig->useUserInput = !active;
        if (rig->bike()) rig->bike()->isBraking = active;
    }
}

tf::Routine LevelController::CrashCar() {
    // A hit outside play adds no fail and shows no banner; the routine just waits out its frame.
    if (IsPlay()) {
        Vibration::Vibrate(kCrashVibrationMs);
        if (_player) Increment(_player->failCount);
        Crash();
        if (levelUI) levelUI->FailLevel();
    }
    co_await tf::NextFrame{};
}

void LevelController::ContinueGame() {
    if (!OnPlayerContinue.Empty()) OnPlayerContinue.Raise();
    Revive();
}

void LevelController::Revive() {
    // The race state picks the way back: after Respawn a new bike starts at the save position,
    // after Resume the present bike goes on from where it stands, and None changes nothing.
    switch (Continue(Remote())) {
    case ContinueAction::Respawn:
        RespawnBike(savePos);
        return ShowIngame();
    case ContinueAction::Resume:
        return ShowIngame();
    case ContinueAction::None:
        return;
    }
}

void LevelController::ShowIngame() {
    // Needed after both kinds of revive, because RespawnBike leaves the new bike braked.
    ReleaseBike();
    Show<UIIngame>();
}

void LevelController::ReleaseBike() {
    if (tf::BikeRig* rig = bikeAndCharacter.get())
        if (rig->bike()) rig->bike()->isBraking = false;
}

// --- finish and hand-overs ---------------------------------------------------------------------

void LevelController::OnGoalReached() {
    if (!ReachGoal()) return;
    if (!OnFinish.Empty()) OnFinish.Raise();
    if (tf::BikeRig* rig = bikeAndCharacter.get()) {
        // The rig gets a plain pointer and this controller keeps ownership, so `rollOut` must live
        // until ClearBike detaches it. The parking brake is let go because the roll-out does its
        // own braking.
        rollOut = std::make_unique<FinishRollOut>(*rig);
        rig->SetInputSource(rollOut.get());
        rig->useUserInput = true;
        if (rig->bike()) rig->bike()->isBraking = false;
    }
    if (levelUI) levelUI->CompleteLevel();
}

int LevelController::CalculateStar() const {
    // The clock comes from the live instance, but the base time comes from this object's own
    // level.
    const LevelController& current = Instance ? *Instance : *this;
    return StarRating(current.timeLevel, Remote(), CurrentLevel ? CurrentLevel->BaseTime : 0);
}

void LevelController::FailGame() {
    StartRoutine(FailCoroutine());
}

tf::Routine LevelController::FailCoroutine() {
    if (UIManager::Instance) UIManager::Instance->HidePopup<UIIngame>();
    co_await tf::WaitSeconds{kHandOverDelay};
    ShowInter("Level_Fail", [this] {
        // Level 1 skips the fail screen and revives at once, calling Revive directly so that
        // OnPlayerContinue is not raised.
        if (request.level != 1) return Show<UIFail>();
        FirebaseLogger::LevelRevive(request.mode, 1, request.car, "crash");
        Revive();
    });
}

void LevelController::CompleteGame() {
    StartRoutine(CompleteCoroutine());
}

tf::Routine LevelController::CompleteCoroutine() {
    if (CurrentLevel) {
        // Time and stars are written before the wait, ahead of the complete screen.
        CurrentLevel->Time = timeLevel;
        CurrentLevel->Star = CalculateStar();
    }
    co_await tf::WaitSeconds{kHandOverDelay};
    if (!completeContinuation) completeContinuation = [] { Show<UIComplete>(); };
    // Passed as a copy, not moved, so the stored continuation is still there for the next
    // completion.
    ShowInter("Level_Complete", completeContinuation);
}

void LevelController::ShowInter(std::string_view placement, std::function<void()> continuation) {
    // The loader waits a little for an interstitial still loading, under its countdown.
    if (LoadingInter::Instance)
        LoadingInter::Instance->ShowInter(std::string(placement), std::move(continuation));
    else if (AdsController::Instance)
        AdsController::Instance->ShowInter(std::string(placement), std::move(continuation));
    else
        continuation();
}

} // namespace Pellam
