#pragma once
/// The item templates the customization parts mount, one per catalogue rider, helmet and wheel,
/// at the item's Source path ("Riders/Rookie", "Helmets/Flame", "Wheels/Knobby"): the model of
/// the item's art. A rider template carries CarRiderRef on its root and CarHelmet on its helmet
/// node. The catalogue files are read from the resources' content; a broken one is logged and its
/// items get no templates.

#include <memory>
#include <string>
#include <vector>

namespace tf {
class Resources;
class SceneObject;
} // namespace tf

namespace Pellam {

class ArtLibrary;
struct RiderArt;

/// A rider template under `root`: the model of `art`, its bones on CarRiderRef, CarHelmet on its
/// helmet node.
void BuildRiderItem(tf::SceneObject& root, const RiderArt& art);

/// Returns the registered paths.
std::vector<std::string> RegisterItemTemplates(tf::Resources& resources,
                                               std::shared_ptr<const ArtLibrary> art);

} // namespace Pellam
