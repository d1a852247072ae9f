/*
 * Keeps a list of registered popups and turns each show request into a call on the first one that
 * answers to the key. An immediate show runs inside the call. Every other show goes through the
 * DoShowPopup routine, which looks the popup up only after its wait, so one registered in the
 * meantime is still found.
 */
#include "shell/UIManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <fmt/format.h>

namespace Pellam {

void UIManager::Awake() {
    Instance = this;
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIManager::Register(PopupBase& popup) {
    if (std::find(PopupList.begin(), PopupList.end(), &popup) == PopupList.end()) PopupList.push_back(&popup);
}

void UIManager::Forget(PopupBase& popup) {
    std::erase(PopupList, &popup);
}

PopupBase* UIManager::Find(PopupKey key, std::string_view name) {
    for (PopupBase* popup : PopupList)
        if (popup->AnswersTo(key)) return popup;
    // The insert reports true only for a new key, so repeated requests for the same class log once
    // per manager.
    if (reported.insert(key).second) tf::Log::Info(fmt::format("[UIManager] no {} popup yet: ignored", name));
    return nullptr;
}

void UIManager::Show(PopupKey key, std::string_view name, Callback onShowStart, Callback onShowComplete,
                     float delay, bool hideAll) {
    if (delay == -1.0f) delay = kDefaultDelay;
    if (hideAll) {
        // Walks a copy, so a popup that joins the list during a Hide cannot invalidate the loop.
        for (PopupBase* popup : std::vector<PopupBase*>(PopupList))
            if (!popup->AnswersTo(key) && popup->isActiveAndEnabled()) popup->Hide();
    }
    if (hideAll && delay == 0.0f) {
        if (PopupBase* popup = Find(key, name))
            popup->Show(std::move(onShowStart), std::move(onShowComplete));
        return;
    }
    // The name becomes an owned string because the routine outlives this call and its view. A
    // delay of 0 without hideAll also comes here and waits one frame.
    StartRoutine(
        DoShowPopup(key, std::string(name), std::move(onShowStart), std::move(onShowComplete), delay));
}

tf::Routine UIManager::DoShowPopup(PopupKey key, std::string name, Callback onShowStart,
                                   Callback onShowComplete, float delay) {
    if (delay > 0)
        co_await tf::WaitSeconds{delay};
    else
        co_await tf::NextFrame{};
    if (PopupBase* popup = Find(key, name)) popup->Show(std::move(onShowStart), std::move(onShowComplete));
}

} // namespace Pellam
