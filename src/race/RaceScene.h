#pragma once
/// The race scene "2_RaceScene": the race controller's object (the bike is spawned under it) and
/// the level builder with its race camera, sky and theme list. Give it to the scene manager as the
/// builder of that scene. The in-race screen and popup manager live in the main scene.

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

void BuildRaceScene(tf::Engine& engine, tf::Scene& scene);
/// The same with the art library already loaded (RegisterRaceTemplates returns it).
void BuildRaceScene(tf::Engine& engine, tf::Scene& scene, std::shared_ptr<const ArtLibrary> art);

} // namespace Pellam
