#pragma once
/// The race scene "2_RaceScene": the race controller's object (the bike is spawned under it), the
/// ghost manager (recording the run, replaying the request's ghost) and the level builder with its
/// race camera, sky and theme list. Give it to the scene manager as the
/// builder of that scene. The in-race screen and popup manager live in the main scene.

#include "physics/PhysicsWorld.h"

#include <memory>
#include <string_view>

namespace tf {
class Engine;
class Scene;
} // namespace tf

namespace Pellam {

class ArtLibrary;

inline constexpr std::string_view kRaceSceneName = "2_RaceScene";
inline constexpr int kGroundLayer = 8; ///< physics layer of the level's ground
/// Metres across of the sky, 80 m behind the race camera: the view of a 21.6:9 phone.
inline constexpr float kSkyWidth = 200.0f;

/// The game's physics world: one Box2D step per fixed step while everything rolls calmly, two while
/// a bike leaves or meets the ground or a bridge swings (they ask for them).
inline tf::PhysicsWorldDef GamePhysics() {
    tf::PhysicsWorldDef def;
    def.calmSubSteps = 1;
    return def;
}

void BuildRaceScene(tf::Engine& engine, tf::Scene& scene);
/// The same with the art library already loaded (RegisterRaceTemplates returns it).
void BuildRaceScene(tf::Engine& engine, tf::Scene& scene, std::shared_ptr<const ArtLibrary> art);

} // namespace Pellam
