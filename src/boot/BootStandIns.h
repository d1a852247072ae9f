#pragma once
/// What the boot does about screens that are not in the game yet: a gate without a popup on the
/// canvas counts as answered, with one log line.

#include "engine/Log.h"
#include "ui_kit/PopupKey.h"
#include "ui_kit/UIManager.h"

#include <string>
#include <string_view>

namespace Pellam::BootStandIns {

/// Shows popup T (delay 0 or -1 for the standard delay, hiding the others) and returns true; false
/// with a log line when the canvas has no such popup yet.
template <typename T> bool ShowIfBuilt(float delay = 0) {
    UIManager* manager = UIManager::Instance;
    if (manager && manager->GetPopup<T>()) {
        manager->ShowPopup<T>(delay);
        return true;
    }
    tf::Log::Info(std::string("[Route] no ") + std::string(PopupName<T>()) +
                  " screen yet: going on as if it was answered");
    return false;
}

} // namespace Pellam::BootStandIns
