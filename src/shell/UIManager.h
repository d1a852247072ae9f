#pragma once
/// UIManager: the popup manager every screen is shown through (`UIManager::Instance`, the last one
/// created; cleared when it is destroyed). Popups are found by the class they answer to; showing or
/// hiding a class that has no popup yet logs once and does nothing else. A delay of -1 means 0.175 s
/// of game time; with `hideAll` every other shown popup is hidden first.

#include "engine/Component.h"
#include "shell/PopupBase.h"
#include "shell/PopupKey.h"

#include <set>
#include <string_view>
#include <vector>

namespace Pellam {

class UIManager : public tf::Component {
public:
    static inline UIManager* Instance = nullptr;
    static constexpr float kDefaultDelay = 0.175f;

    using Callback = PopupBase::Callback;

    std::vector<PopupBase*> PopupList; ///< registration order

    template <typename T>
    void ShowPopup(Callback onShowStart = {}, Callback onShowComplete = {}, float delay = 0,
                   bool hideAll = true) {
        Show(KeyOf<T>(), PopupName<T>(), std::move(onShowStart), std::move(onShowComplete), delay, hideAll);
    }
    template <typename T> void ShowPopup(float delay) { ShowPopup<T>({}, {}, delay, true); }
    template <typename T> void ShowPopup(bool hideAll) { ShowPopup<T>({}, {}, 0, hideAll); }
    template <typename T> void ShowPopup(float delay, bool hideAll) { ShowPopup<T>({}, {}, delay, hideAll); }

    template <typename T> void HidePopup(Callback onHideComplete = {}) {
        if (PopupBase* popup = Find(KeyOf<T>(), PopupName<T>())) popup->Hide(std::move(onHideComplete));
    }
    /// The first popup answering to T (T must be defined here), or nullptr.
    template <typename T> T* GetUI() { return static_cast<T*>(Find(KeyOf<T>(), PopupName<T>())); }
    /// As GetUI, for a class that may not be defined yet.
    template <typename T> PopupBase* GetPopup() { return Find(KeyOf<T>(), PopupName<T>()); }

    void Register(PopupBase& popup);
    void Forget(PopupBase& popup);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    PopupBase* Find(PopupKey key, std::string_view name);
    void Show(PopupKey key, std::string_view name, Callback onShowStart, Callback onShowComplete, float delay,
              bool hideAll);
    tf::Routine DoShowPopup(PopupKey key, std::string name, Callback onShowStart, Callback onShowComplete,
                            float delay);

    std::set<PopupKey> reported; ///< classes already logged as missing
};

} // namespace Pellam
