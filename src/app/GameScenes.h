#pragma once
// GameScenes: the game's scenes composed in code and registered with the scene manager: the
// splash, "0_MainScene" (the canvas with every popup, the data service, the router, the scene
// loader and the services, never unloaded), "1_GarageScene" and "2_RaceScene" (one at a time).

#include "boot/autoplay/AutoplayPlayer.h"
#include "boot/autoplay/ButtonWalker.h"
#include "race/screen/AutopilotSeat.h"

#include <memory>
#include <optional>

namespace tf {
class Engine;
}

namespace app {

class Platform;

struct GameSceneOptions {
    /// Set: the bike rides itself (the in-race screen drives with it).
    Pellam::AutopilotSeat::DriverFactory autopilot;
    /// Set: the built-in player taps through the screens.
    std::optional<Pellam::AutoplayOptions> autoplay;
    /// Set: the built-in tester taps every button it reaches.
    std::optional<Pellam::WalkOptions> walk;
};

/// Registers every scene. `platform` must outlive the engine's scenes. The art library and the
/// race templates load when the main scene is first built, behind the splash, so the first frame
/// does not wait for them.
void RegisterGameScenes(tf::Engine& engine, Platform& platform, GameSceneOptions options);

/// Loads the splash scene, which leads on to the main scene and the boot.
void StartBoot(tf::Engine& engine);

} // namespace app
