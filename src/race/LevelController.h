#pragma once
/// LevelController: runs one race in the race scene (`Instance` while that scene is loaded): builds
/// the level, spawns the bike at the start, keeps the race clock on the physics step, decides
/// time-up, crash, revive, pause and finish, rates the finish in stars and hands over to the end
/// screens. The clock and flags are the RaceState base; every guarded call acts only while playing
/// (IsPlay). The bike copy is created as a child of the controller's object.

#include "engine/Component.h"
#include "engine/Event.h"
#include "kits/bike/BikeRig.h"
#include "data/RaceRequest.h"
#include "engine/SceneRef.h"
#include "garage/BikePaintEvents.h"
#include "race/FinishRollOut.h"
#include "race/rules/RaceState.h"
#include "race/rules/StarRating.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace tf {
class AudioSource;
}

namespace Pellam {

class IngameScreen;
class Level;
struct LevelModel;
struct PlayerModel;

class LevelController : public tf::Component, public RaceState {
public:
    static inline LevelController* Instance = nullptr;
    /// Raised once per race start, right after the bike has spawned.
    static inline tf::Event<> OnLevelLoaded;
    /// Raised when StartLevel has its race data, before anything is built (replays start here).
    static inline tf::Event<> OnRaceStarting;
    /// The player's continues and pauses (not the race's own revive on level 1), as they come.
    static inline tf::Event<> OnPlayerContinue;
    static inline tf::Event<bool> OnPlayerPause;
    /// Raised on the finish, right after the physics step that reached it.
    static inline tf::Event<> OnFinish;
    /// Declared for the body-colour part (kept below the race); nothing raises them.
    static constexpr tf::Event<int>& OnCarLoaded = BikePaintEvents::OnCarLoaded;
    static constexpr tf::Event<int>& OnColorSelect = BikePaintEvents::OnColorSelect;

    static constexpr float time3Star = Pellam::time3Star;
    static constexpr float time2Star = Pellam::time2Star;

    tf::SceneObject* CarObject = nullptr; ///< the bike copy of the last respawn (a child of ours)
    PlayerModel* _player = nullptr;       ///< the data service's player record, taken at race start
    /// The in-race screen; when not set in the scene, the popup manager's UIIngame when we wake.
    IngameScreen* levelUI = nullptr;
    LevelModel* CurrentLevel = nullptr;
    RaceRequest request; ///< the race being run, as StartLevel was given it
    tf::AudioSource* timeupSound = nullptr;      ///< may be empty
    tf::AudioSource* engineStartSound = nullptr; ///< may be empty
    glm::vec3 savePos{0.0f};                     ///< the start point or the last checkpoint
    tf::SceneRef<tf::BikeRig> bikeAndCharacter;
    /// When set, each new bike asks it instead of the in-race screen (it forwards to the screen).
    tf::IBikeInput* inputTap = nullptr;
    Level* level = nullptr; ///< found in the scene at race start

    /// The start sequence: build the map, theme the mesh, wait until it is ready, spawn the bike,
    /// show the in-race screen, then start the clock 0.2 s later. The router waits for its end.
    tf::Routine StartLevel(RaceRequest race);
    /// A new bike copy 1.5 units above `pos`, fed by the in-race screen, followed by the camera.
    void RespawnBike(glm::vec3 pos);
    void ClearBike();
    /// A checkpoint was passed: while playing, the bike's position becomes the save position.
    void SavePoint();
    void PauseGame(bool active);
    /// The player revives after the last stop: a crash respawns at the save position, a time-up
    /// gives TimeUpExtra more seconds; then the in-race screen is shown again.
    void ContinueGame();
    /// The rider hit something: while playing, fail the run (vibrate, count the fail, fail banner).
    tf::Routine CrashCar();
    /// The win banner ended: record time and stars, then the complete screen.
    void CompleteGame();
    /// The fail banner ended: the fail screen, or on level 1 an automatic revive.
    void FailGame();
    /// 1..3 stars for the current clock.
    int CalculateStar() const;
    /// The finish goal's event: while playing, brake the bike to a stop on its wheels (FinishRollOut)
    /// and play the win banner.
    void OnGoalReached();

    /// The remote settings in force (the player's copy, or the defaults without a data service).
    const RemoteConfig& Remote() const;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool TakeRaceData();
    void Revive();
    tf::Routine FailCoroutine();
    tf::Routine CompleteCoroutine();
    void OnTimeUp(ClockEvent event);
    /// The loading interstitial on our object; without one the continuation runs at once.
    void ShowInter(std::string_view placement, std::function<void()> continuation);
    void ShowIngame();
    /// Lets go of the brake the bike spawns with, once the race runs.
    void ReleaseBike();

    std::function<void()> completeContinuation; ///< made on first use, shared by later completions
    std::unique_ptr<FinishRollOut> rollOut;     ///< the bike's input past the finish line
};

} // namespace Pellam
