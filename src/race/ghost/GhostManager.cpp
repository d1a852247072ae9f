/*
 * Records the bike's pose every frame while the race clock runs, and moves a ghost along an
 * earlier run beside it. The level-loaded event starts both. Each Update first lets FollowRace
 * copy the race's state into gamePlaying and target, then records and moves, so a pause holds both
 * clocks. framesList is the run being written and lastReplayList the one being shown. At the
 * finish StopRecord decides whether the new run replaces the saved file.
 */
#include "race/ghost/GhostManager.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/bike/Bike.h"
#include "physics/Rigidbody2D.h"
#include "race/LevelController.h"
#include "race/ghost/GhostFiles.h"
#include "race/ghost/GhostJson.h"
#include "race/ghost/GhostPose.h"

#include <fmt/format.h>

namespace Pellam {

void GhostManager::OnEnable() {
    // The second argument marks the owner, by which OnDisable removes the handler again; the
    // lambda holds a raw this.
    LevelController::OnLevelLoaded.Add([this] { OnBikeSpawned(); }, this);
}

void GhostManager::OnDisable() {
    LevelController::OnLevelLoaded.RemoveAll(this);
}

void GhostManager::Update() {
    // Must come first: at the finish it clears gamePlaying, so that frame is neither recorded nor
    // replayed.
    FollowRace();
    if (!gamePlaying) return;
    RecordFrame();
    MoveGhost();
}

// --- the race ----------------------------------------------------------------------------------

void GhostManager::OnBikeSpawned() {
    const LevelController* race = LevelController::Instance;
    if (!race) return;
    lastReplayList =
        race->request.ghosts.empty() ? std::vector<GhostShot>{} : race->request.ghosts.front().ghostShots;
    PlayRecorded();
    StartRecord(Tracked());
}

void GhostManager::FollowRace() {
    const LevelController* race = LevelController::Instance;
    // StopRecord clears recording, so the finish below is handled once per recording.
    if (!race || !recording) return;
    if (race->isComplete) return StopRecord();
    gamePlaying = race->IsPlay();
    if (tf::Transform* chassis = Tracked()) target = chassis;
}

tf::Transform* GhostManager::Tracked() {
    const LevelController* race = LevelController::Instance;
    const tf::BikeRig* rig = race ? race->bikeAndCharacter.get() : nullptr;
    const tf::Bike* bike = rig ? rig->bike() : nullptr;
    return bike && bike->chassis() ? &bike->chassis()->transform() : nullptr;
}

std::int32_t GhostManager::mode() const {
    // A running race's request wins over the player's stored choice; with neither, mode 1.
    if (LevelController::Instance) return LevelController::Instance->request.mode;
    return _player ? _player->currentMode : 1;
}

std::int32_t GhostManager::level() const {
    if (LevelController::Instance) return LevelController::Instance->request.level;
    return _player ? _player->currentLevel : 1;
}

// --- recording ---------------------------------------------------------------------------------

void GhostManager::StartRecord(tf::Transform* _target) {
    _player = DataManager::Instance ? &DataManager::Instance->player() : nullptr;
    target = _target;
    framesList.clear();
    // The start value is arbitrary, since a replay counts from the first shot's mark.
    recordTime = static_cast<float>(time().RealtimeSinceStartup() * 1000.0);
    recording = true;
}

void GhostManager::RecordFrame() {
    if (!recording) return;
    // The clock moves before the shot is taken: a start at 5000 with 16 ms frames gives marks
    // 5016, 5032. MoveGhost adds the same smoothed frame time, so both run at one pace.
    recordTime += time().smoothDeltaTime * 1000.0f;
    const tf::Transform& tracked = target ? *target : transform();
    framesList.push_back({recordTime, tracked.position(), tracked.rotation()});
}

void GhostManager::StopRecord() {
    // Cleared ahead of the early returns, so the recording ends whether or not it is saved.
    recording = false;
    gamePlaying = false;
    const LevelController* race = LevelController::Instance;
    if (!race || !race->isComplete || !race->CurrentLevel) return;
    const float stored = race->CurrentLevel->Time;
    // A stored time of 0 or less rules nothing out. With 42 stored, a run of 42 or 43 ends here
    // and 41 goes on.
    if (stored > 0 && race->timeLevel >= stored) return;
    // The stored time is the last run's, not the best one's: a saved ghost of a faster run stays.
    const auto saved = LoadSavedGhost(engine().app().persistentDataPath, mode(), level());
    // With 45 stored and a saved ghost of 40 seconds, a run of 42 passes the first test and is
    // turned away here.
    if (saved && !saved->ghostShots.empty() && race->timeLevel >= GhostSeconds(*saved)) return;
    SaveGhostToFile();
}

bool GhostManager::SaveGhostToFile() {
    return SaveGhost(engine().app().persistentDataPath, mode(), level(), GhostData(framesList));
}

// --- replay ------------------------------------------------------------------------------------

void GhostManager::StartReplay() {
    _player = DataManager::Instance ? &DataManager::Instance->player() : nullptr;
    LoadFromFile();
    PlayRecorded();
}

void GhostManager::LoadFromFile() {
    if (auto ghost = LoadLevelGhost(engine().resources(), engine().app().persistentDataPath, mode(), level()))
        lastReplayList = std::move(ghost->ghostShots);
}

void GhostManager::LoadFromJson(std::string_view a_Json) {
    std::string error;
    if (auto ghost = GhostFromJson(a_Json, &error))
        lastReplayList = std::move(ghost->ghostShots);
    else
        tf::Log::Warning(fmt::format("[GhostManager] ignoring a damaged ghost: {}", error));
}

void GhostManager::PlayRecorded() {
    if (lastReplayList.empty()) {
        ghostPlaying = false;
        return;
    }
    ClearGhost();
    const DataManager* data = DataManager::Instance;
    const std::int32_t car = LevelController::Instance ? LevelController::Instance->request.car
                             : _player                 ? _player->currentCar
                                                       : 1;
    const CarModel* model = data && data->cars ? data->cars->Find(car) : nullptr;
    theGhost = model ? engine().Instantiate(model->CarGhost, &gameObject()) : nullptr;
    if (!theGhost) theGhost = &engine().CreateObject("Ghost", &gameObject()); // logged: still replays
    // GhostPoseAt only walks forward, so a stale index would start the new ghost partway along its
    // path.
    replayIndex = 0;
    replayTime = 0;
    ghostPlaying = true;
    // Puts the ghost at its start at once, as MoveGhost does not run until the race clock does.
    Place(lastReplayList.front().timeMark);
}

void GhostManager::MoveGhost() {
    if (lastReplayList.empty() || !ghostPlaying) return;
    replayTime += time().smoothDeltaTime * 1000.0f * replayTimescale();
    // Replay time is added to the first mark: 5016 plus 1000 ms of replay looks up 6016.
    const float at = lastReplayList.front().timeMark + replayTime;
    if (GhostRunOver(lastReplayList, at)) {
        ghostPlaying = false;
        // Hidden, not destroyed; the object stays until ClearGhost.
        if (theGhost) theGhost->SetActive(false);
        return;
    }
    Place(at);
}

void GhostManager::Place(float timeMark) {
    if (!theGhost) return;
    const GhostPose pose = GhostPoseAt(lastReplayList, timeMark, replayIndex);
    theGhost->transform().SetPosition(pose.position);
    theGhost->transform().SetRotation(pose.rotation);
}

void GhostManager::ClearGhost() {
    if (theGhost) engine().Destroy(*theGhost);
    // Place and PlayRecorded test this pointer, so it must not outlive the object.
    theGhost = nullptr;
}

} // namespace Pellam
