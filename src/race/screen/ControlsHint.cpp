/*
 * Shows the riding hint at a race start and hides it on a press or a timeout, switching its scene
 * object on and off along with the `showing` flag.
 */
#include "race/screen/ControlsHint.h"

#include "data/records/PlayerModel.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"

namespace Pellam {

bool ControlsHint::TouchDevice() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

bool ControlsHint::Due(const PlayerModel& player, const tf::Prefs& prefs) {
    return prefs.GetInt(kShownKey) == 0 && player.completeCount <= 0 && player.failCount <= 0;
}

void ControlsHint::RaceStarted(const PlayerModel& player, tf::Prefs& prefs) {
    // Read before the pref is written, because Due would be false afterwards.
    const bool due = Due(player, prefs);
    // Remembered at once, so a player who has raced before (an older save) is not asked again.
    if (prefs.GetInt(kShownKey) == 0) prefs.SetInt(kShownKey, 1);
    // Hiding here also switches off an object that the scene left active.
    if (!due) return Hide();
    showing = true;
    elapsed = 0;
    gameObject().SetActive(true);
    if (keys) keys->SetActive(!touchScreen);
    if (thumbs) thumbs->SetActive(touchScreen);
}

void ControlsHint::Step(float seconds, bool pressed) {
    // Time counts only while the hint shows, and each showing starts from 0.
    if (!showing) return;
    elapsed += seconds;
    if (pressed || elapsed >= showSeconds) Hide();
}

void ControlsHint::Hide() {
    showing = false;
    gameObject().SetActive(false);
}

} // namespace Pellam
