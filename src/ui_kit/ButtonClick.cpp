/*
 * Adds one click listener when the component wakes and looks up the audio controller at each
 * click, so one created later is used too.
 */
#include "ui_kit/ButtonClick.h"

#include "engine/SceneObject.h"
#include "ui_kit/audio/AudioController.h"
#include "ui/Button.h"

namespace Pellam {

void ButtonClick::Awake() {
    mButton = gameObject().GetComponent<tf::Button>();
    if (!mButton) return;
    mButton->onClick.Add([] {
        if (AudioController::Instance) AudioController::Instance->Click();
    });
}

} // namespace Pellam
