/*
 * Turns the bike's x position between spawn point and goal into a share of the way each frame, and
 * shows it as the fill and the marker's place.
 */
#include "race/screen/RaceProgressBar.h"

#include "engine/SceneObject.h"
#include "kits/bike/BikeRig.h"
#include "kits/track/FinishGoal.h"
#include "race/Level.h"
#include "race/LevelController.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Pellam {

float RaceProgressBar::Progress(float startX, float finishX, float x) {
    const float length = finishX - startX;
    // The negated test also catches a NaN length, which a plain `length <= 0` would let through.
    // With start 10 and finish 210, x = 60 gives 0.25.
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(x)) return 0;
    return std::clamp((x - startX) / length, 0.0f, 1.0f);
}

void RaceProgressBar::SetProgress(float share) {
    shown = std::clamp(share, 0.0f, 1.0f);
    if (fill) fill->fillAmount = shown;
    if (marker && track) {
        const glm::vec2 at = marker->anchoredPosition();
        // Offsets count from the track's middle: a share of 0.25 on a 720-unit track is -180. The
        // marker's height is kept.
        marker->SetAnchoredPosition({(shown - 0.5f) * track->size().x, at.y});
    }
}

void RaceProgressBar::Update() {
    const LevelController* race = LevelController::Instance;
    const Level* level = race ? race->level : nullptr;
    const tf::Transform* start = level ? level->GetBikeSpawnPosition() : nullptr;
    const tf::FinishGoal* goal = level ? level->GetGoal() : nullptr;
    const tf::BikeRig* bike = race ? race->bikeAndCharacter.get() : nullptr;
    if (!start || !goal || !bike) return SetProgress(0);
    SetProgress(Progress(start->position().x, goal->transform().position().x, bike->Position().x));
}

} // namespace Pellam
