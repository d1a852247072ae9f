#pragma once
/// GhostManager: records the path of the player's bike during a race as timed poses, saves the
/// run as the level's ghost file when it is a new best, and replays a recorded run with a ghost
/// bike (a see-through copy of bike and rider that has no physics). While `gamePlaying` is set it
/// records, then moves the ghost, once every frame.
///
/// In the race scene it follows the race controller by itself: when the bike has spawned it shows
/// the request's first ghost at its start and begins recording; it records and replays while the
/// race clock runs (so pauses, banners and revive screens hold both), and on the finish it stops
/// recording. The replay places the ghost at the recording clock's time blended between the two
/// neighbouring shots, one frame ahead per frame as recorded, so display rates other than the
/// recording's replay at the same speed.

#include "data/records/GhostData.h"
#include "engine/Component.h"

#include <string_view>
#include <vector>

namespace tf {
class SceneObject;
class Transform;
} // namespace tf

namespace Pellam {

struct PlayerModel;

class GhostManager : public tf::Component {
public:
    std::vector<GhostShot> framesList; ///< the shots of the recording in progress
    float recordTime = 0;              ///< ms, the recording clock
    tf::Transform* target = nullptr;   ///< the recorded object; nullptr: our own object
    bool recording = false;
    bool gamePlaying = false; ///< master switch of recording and replay
    std::vector<GhostShot> lastReplayList;
    float replayTimescale() const { return 1.0f; }
    int replayIndex = 0;
    bool ghostPlaying = false;
    float replayTime = 0; ///< ms since the replay's first shot
    tf::SceneObject* theGhost = nullptr;
    PlayerModel* _player = nullptr;

    void StartRecord(tf::Transform* _target);
    /// Ends the recording; saves it when the race was completed in a new best time.
    void StopRecord();
    void RecordFrame();
    bool SaveGhostToFile();
    /// Loads the level's ghost (saved, else built-in) and starts replaying it.
    void StartReplay();
    void LoadFromFile();
    /// A damaged text is logged and leaves `lastReplayList` as it was.
    void LoadFromJson(std::string_view a_Json);
    /// A new ghost bike at the first shot, when there is a shot.
    void PlayRecorded();
    void MoveGhost();
    void ClearGhost();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnBikeSpawned();
    void FollowRace();
    /// The recorded bike's chassis (the race controller's current bike may have respawned).
    tf::Transform* Tracked();
    void Place(float timeMark);
    std::int32_t mode() const;
    std::int32_t level() const;

    bool bikeSeen = false;
};

} // namespace Pellam
