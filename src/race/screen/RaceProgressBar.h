#pragma once
/// RaceProgressBar: how far the bike is from the start point to the finish line, as a filled track
/// with a marker riding along it. Each frame it reads the running race (start, goal and bike of
/// LevelController::Instance); without a race, or a level without start or goal, it shows 0.

#include "engine/Component.h"

namespace tf {
class Image;
class RectTransform;
} // namespace tf

namespace Pellam {

class RaceProgressBar : public tf::Component {
public:
    tf::Image* fill = nullptr;           ///< filled horizontally by the progress
    tf::RectTransform* marker = nullptr; ///< moves along `track`; may be empty
    tf::RectTransform* track = nullptr;

    /// The share of the way from `startX` to `finishX` that `x` has come: 0 at or before the start,
    /// 1 at or past the finish; 0 for a level whose finish is not ahead of its start.
    static float Progress(float startX, float finishX, float x);

    void SetProgress(float share);
    float progress() const { return shown; }

protected:
    void Update() override;

private:
    float shown = 0;
};

} // namespace Pellam
