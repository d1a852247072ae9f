/*
 * Ties a button's click to the interstitial loader and hands it the real action as a callback, so
 * with a loader present it is the loader that decides when OnInterSuccess is raised.
 */
#include "ads/ButtonInter.h"

#include "ads/LoadingInter.h"
#include "engine/SceneObject.h"
#include "ui/Button.h"

namespace Pellam {

void ButtonInter::Awake() {
    if (!_button) _button = gameObject().GetComponent<tf::Button>();
}

void ButtonInter::OnEnable() {
    // Registered under this, so OnDisable can remove it and enabling again does not add a second
    // handler.
    if (_button) _button->onClick.Add([this] { ShowInter(); }, this);
}

void ButtonInter::OnDisable() {
    if (_button) _button->onClick.RemoveAll(this);
}

void ButtonInter::ShowInter() {
    if (LoadingInter* loader = LoadingInter::Instance) {
        loader->ShowInter(
            gameObject().name(), [this] { OnInterSuccess.Raise(); }, startLevel);
        return;
    }
    OnInterSuccess.Raise();
}

} // namespace Pellam
