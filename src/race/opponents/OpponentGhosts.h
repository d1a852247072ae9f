#pragma once
/// OpponentGhosts: the race request's opponents as see-through ghost bikes, each with a label of
/// its name and flag floating above it. Like the player's ghost they have no physics, start when
/// the bike spawns and move only while the race clock runs; a ghost past the end of its run is
/// hidden with its label. Labels sit on a canvas of their own, under the race's screens.

#include "engine/Component.h"

#include <vector>

namespace tf {
class Camera;
class Canvas;
class RectTransform;
class SceneObject;
} // namespace tf

namespace Pellam {

struct RaceOpponent;

class OpponentGhosts : public tf::Component {
public:
    struct Rider {
        const RaceOpponent* opponent = nullptr; ///< in the race controller's request
        tf::SceneObject* ghost = nullptr;
        tf::RectTransform* label = nullptr;
        int index = 0;
        bool riding = true;
    };
    const std::vector<Rider>& riders() const { return ridden; }
    float raceMilliseconds() const { return elapsed; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnBikeSpawned();
    void Clear();
    void Move(Rider& rider);
    tf::RectTransform& MakeLabel(const RaceOpponent& opponent);

    std::vector<Rider> ridden;
    float elapsed = 0; ///< ms of race clock since the bike spawned
    tf::Canvas* canvas = nullptr;
};

} // namespace Pellam
