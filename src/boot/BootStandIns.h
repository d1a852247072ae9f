#pragma once
/// What the boot does about screens and services that are not in the game yet: a gate or screen
/// without a popup on the canvas counts as answered or closed; the consent gate is skipped. Each skip logs
/// one line. The one place to shrink as those features arrive.

#include "engine/Log.h"
#include "engine/Routine.h"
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

/// Consent gathering comes with the consent gate; until then adverts may be requested at once.
tf::Routine GatherConsent(tf::Routine followUp);

} // namespace Pellam::BootStandIns
