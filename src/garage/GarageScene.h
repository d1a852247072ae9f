#pragma once
/// The garage scene "1_GarageScene": the showroom controller with the bike holder on a turntable
/// stand, the orbit camera that circles it (driven by CameraFreeLookGarage), a light and a floor.
/// Give it to the scene manager as the builder of that scene. The bike templates it shows need a
/// PhysicsWorld on the engine (the showroom freezes them); the garage screens live in the main scene.

#include <string_view>

namespace tf {
class Engine;
class Scene;
} // namespace tf

namespace Pellam {

inline constexpr std::string_view kGarageSceneName = "1_GarageScene";

void BuildGarageScene(tf::Engine& engine, tf::Scene& scene);

} // namespace Pellam
