#pragma once
/// The race's built-in templates: the level objects under "GameItem/" (StartPoint, FinishPoint,
/// CheckPoint, Looping, the decoration Sign, Rock and Fence, the bridge parts "GameItem/Bridge/Plank"
/// and "GameItem/Bridge/Edge") and one bike template per catalogue bike ("Bikes/DirtSprout", ...).
/// Bike templates need a PhysicsWorld on the engine they are copied in.
#include "art/ArtLibrary.h"

#include <memory>
#include <span>
#include <string>

namespace tf {
class Resources;
}

namespace Pellam {

/// Returns the art library the templates were made with (loaded from the resources' content).
std::shared_ptr<const ArtLibrary> RegisterRaceTemplates(tf::Resources& resources);
/// The same with an art library loaded before (several engines racing the same content).
void RegisterRaceTemplates(tf::Resources& resources, std::shared_ptr<const ArtLibrary> art);

/// The template paths of the bikes registered above.
std::span<const std::string> RaceBikeTemplates();

} // namespace Pellam
