/*
 * Keeps one stored hide callback per showing; a new Show replaces it.
 */
#include "shell/PopupBase.h"

#include "engine/SceneObject.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Pellam {

void PopupBase::Awake() {
    if (UIManager::Instance) UIManager::Instance->Register(*this);
}

void PopupBase::OnDestroy() {
    if (UIManager::Instance) UIManager::Instance->Forget(*this);
}

bool PopupBase::AnswersTo(PopupKey key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void PopupBase::Show(Callback onShowStart, Callback onShowCompleted, Callback onHideCompleted) {
    // Registers here as well, in case the manager did not exist yet when this popup woke.
    if (UIManager::Instance) UIManager::Instance->Register(*this);
    gameObject().SetActive(true);
    actionOnHideCompleted = std::move(onHideCompleted);
    if (onShowStart) onShowStart();
    if (onShowCompleted) onShowCompleted();
}

void PopupBase::Hide(Callback onCompleted) {
    // The stored callback is emptied before it runs, so a Hide called from inside it cannot run it
    // twice.
    if (Callback stored = std::exchange(actionOnHideCompleted, {})) stored();
    if (onCompleted) onCompleted();
    gameObject().SetActive(false);
}

} // namespace Pellam
