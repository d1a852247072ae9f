#pragma once
/// The game's one UI canvas, made in the main scene: a canvas scaled from a 1920 x 1080 layout
/// (matching the height; narrow screens match the width), the popup manager on a full-screen child
/// whose first child holds every popup (the in-race screen, the loading screen, the notice, the toast on
/// top), and the
/// flying-coins layer over them. P toggles the UI graphics (HideUI). Popups start inactive.

#include "race/screen/AutopilotSeat.h"

namespace tf {
class Engine;
class SceneObject;
} // namespace tf

namespace Pellam {

class AdNativePanel;
class ParticleLockAt;
class UIIngame;
class UILoading;
class UIManager;
class UINotify;
class UIRate;
class UISelectAge;
class UIToast;

struct MainCanvas {
    tf::SceneObject* canvas = nullptr;
    UIManager* manager = nullptr;
    tf::SceneObject* popups = nullptr; ///< the popup container
    UIIngame* ingame = nullptr;
    UILoading* loading = nullptr;
    UINotify* notify = nullptr;
    UIToast* toast = nullptr;
    UISelectAge* age = nullptr;
    UIRate* rate = nullptr;
    ParticleLockAt* coins = nullptr;
    AdNativePanel* nativeBanner = nullptr; ///< the bottom native banner, outside the popups
};

/// Creates the canvas as a root object of the scene being built (or the active scene). With an
/// `autopilot`, the in-race screen's built-in rider rides too.
MainCanvas BuildMainCanvas(tf::Engine& engine, AutopilotSeat::DriverFactory autopilot = {});

} // namespace Pellam
