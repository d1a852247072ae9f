#pragma once
/// The bike templates, one per catalogue bike ("Bikes/DirtSprout", ...): the bike-and-rider rig
/// built to match the bike's model, the model itself when the engine renders (in the player's paint,
/// with the customization parts that mount the equipped rider, helmet and wheels when the data
/// service exists), the crash detector on the rider and the engine sound (when the engine has audio).

#include "art/ArtLibrary.h"

#include <memory>
#include <span>
#include <string>

namespace tf {
class Resources;
}

namespace Pellam {

void RegisterBikeTemplates(tf::Resources& resources, std::shared_ptr<const ArtLibrary> art);
std::span<const std::string> BikeTemplatePaths();

} // namespace Pellam
