/*
 * Steps through the reveal as a coroutine; both pointers are used again after the waits, so the
 * objects must outlive it or the routine be stopped first.
 */
#include "screens/result/ButtonReveal.h"

#include "engine/SceneObject.h"
#include "render/PropertyAnimator.h"

namespace Pellam {

tf::Routine AnimButton(tf::PropertyAnimator* continuePulse, tf::SceneObject* replay) {
    if (replay) replay->SetActive(false);
    co_await tf::WaitSeconds{kRevealPulseAfter};
    if (continuePulse) {
        continuePulse->SetEnabled(true);
        if (!continuePulse->isPlaying()) continuePulse->Play();
    }
    co_await tf::WaitSeconds{kRevealReplayAfter};
    if (replay) replay->SetActive(true);
}

} // namespace Pellam
