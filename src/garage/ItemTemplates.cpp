/*
 * Reads the rider, helmet and wheel catalogue files and registers a template for each item that
 * has a Source path. What gets registered is a closure that, given a root object, looks up the
 * item's art by ID and builds the model there. The three kinds are handled independently, so a
 * file that is missing or does not parse costs only its own items.
 */
#include "garage/ItemTemplates.h"

#include "art/ArtLibrary.h"
#include "art/HelmetBuilder.h"
#include "art/RiderBuilder.h"
#include "art/WheelBuilder.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "garage/ItemSlot.h"
#include "garage/CarRiderRef.h"

#include <functional>

namespace Pellam {

void BuildRiderItem(tf::SceneObject& root, const RiderArt& art) {
    const RiderParts parts = BuildRider(root, art);
    // The enum value is used directly as the index into the bone array, so the order of
    // tf::RiderBone must match the order in which BuildRider fills it.
    auto bone = [&](tf::RiderBone b) { return parts.bones[static_cast<std::size_t>(b)]; };
    auto& ref = root.AddComponent<CarRiderRef>();
    ref.HeadBone = bone(tf::RiderBone::Head);
    ref.TorsoBone = bone(tf::RiderBone::Torso);
    ref.RightUpperArmBone = bone(tf::RiderBone::RightUpperArm);
    ref.RightLowerArmBone = bone(tf::RiderBone::RightLowerArm);
    ref.RightUpperLegBone = bone(tf::RiderBone::RightUpperLeg);
    ref.RightLowerLegBone = bone(tf::RiderBone::RightLowerLeg);
    ref.LeftUpperArmBone = bone(tf::RiderBone::LeftUpperArm);
    ref.LeftLowerArmBone = bone(tf::RiderBone::LeftLowerArm);
    ref.LeftUpperLegBone = bone(tf::RiderBone::LeftUpperLeg);
    ref.LeftLowerLegBone = bone(tf::RiderBone::LeftLowerLeg);
    // A rider may come without a helmet node, in which case no CarHelmet is added.
    if (parts.helmet) parts.helmet->AddComponent<CarHelmet>();
}

namespace {

using ItemBuilder = std::function<void(tf::SceneObject&, const ArtLibrary&, std::int32_t id)>;

// Appends to `paths` rather than replacing it, so several calls build up one list. Either failure
// returns before anything is registered for the kind.
void RegisterKind(tf::Resources& resources, const std::shared_ptr<const ArtLibrary>& art,
                  std::string_view file, CUSTOM_TYPE type, const ItemBuilder& build,
                  std::vector<std::string>& paths) {
    const std::optional<std::string> text = resources.LoadText(file);
    if (!text) {
        tf::Log::Error("[Garage] " + std::string(file) + ": missing; its items have no templates");
        return;
    }
    CatalogueResult<CustomData> items = ParseCustomData(file, *text, type);
    if (!items.value) {
        // The parser may leave out the error, and then the file name alone stands in for it.
        const std::string fault = items.error ? items.error->Message() : std::string(file);
        tf::Log::Error("[Garage] " + fault + "; its items have no templates");
        return;
    }
    for (const CustomModel& item : items.value->listItems) {
        if (item.Source.empty()) continue;
        // The closure outlives this call, so it holds its own share of the art library and copies
        // of the builder and the ID; a reference to `item` would dangle once `items` is gone.
        resources.RegisterTemplate(
            item.Source, [art, build, id = item.ID](tf::SceneObject& root) { build(root, *art, id); });
        paths.push_back(item.Source);
    }
}

} // namespace

// The returned paths come in call order: riders, then helmets, then wheels.
std::vector<std::string> RegisterItemTemplates(tf::Resources& resources,
                                               std::shared_ptr<const ArtLibrary> art) {
    std::vector<std::string> paths;
    RegisterKind(
        resources, art, CatalogueFiles::Riders, CUSTOM_TYPE::CHARACTER,
        [](tf::SceneObject& root, const ArtLibrary& a, std::int32_t id) {
            BuildRiderItem(root, a.Rider(id));
        },
        paths);
    RegisterKind(
        resources, art, CatalogueFiles::Helmets, CUSTOM_TYPE::HELMET,
        [](tf::SceneObject& root, const ArtLibrary& a, std::int32_t id) { BuildHelmet(root, a.Helmet(id)); },
        paths);
    RegisterKind(
        resources, art, CatalogueFiles::Wheels, CUSTOM_TYPE::WHEEL,
        [](tf::SceneObject& root, const ArtLibrary& a, std::int32_t id) { BuildWheel(root, a.Wheel(id)); },
        paths);
    return paths;
}

} // namespace Pellam
