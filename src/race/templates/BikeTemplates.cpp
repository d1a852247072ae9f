#include "race/templates/BikeTemplates.h"

#include "art/BikeModelFollower.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "garage/BikeCustomization.h"
#include "kits/bike/BikeBuilder.h"
#include "kits/bike/BikeRig.h"
#include "kits/bike/RiderBones.h"
#include "race/CharacterCollider.h"
#include "race/FinishPose.h"
#include "race/sound/VX_BikeSound.h"
#include "race/templates/GhostBike.h"
#include "render/Renderer.h"

#include <array>

namespace Pellam {
namespace {

struct BikeBuild {
    std::int32_t id; ///< the catalogue bike
    const char* path;
    float maxSpeed;
    float leanRateAir;
};

/// The pull at the back tyre, N, on a bike of kReferenceWheelbase; shorter bikes lift their front
/// more easily and get proportionally less. More than this only makes bikes loop out.
constexpr float kDriveForce = 594.0f;
constexpr float kReferenceWheelbase = 1.38f;

// Later bikes are faster at the top and turn quicker in the air; all pull alike, as harder pull only
// lifts the front wheel.
constexpr std::array<BikeBuild, 8> kBikes{{
    {1, "Bikes/DirtSprout", 16.0f, 6.5f},
    {2, "Bikes/RidgeRunner", 16.5f, 6.6f},
    {3, "Bikes/MudHopper", 16.5f, 6.6f},
    {4, "Bikes/RockCrawler", 17.0f, 6.7f},
    {5, "Bikes/CanyonKid", 17.5f, 6.8f},
    {6, "Bikes/StoneGoat", 18.0f, 6.9f},
    {7, "Bikes/NightOwl", 18.5f, 7.0f},
    {8, "Bikes/TitanTrial", 19.0f, 7.2f},
}};

/// The bike in the player's paint, when there is a player.
BikeLook LookFor(std::int32_t bike) {
    BikeLook look;
    look.bike = bike;
    DataManager* data = DataManager::Instance;
    if (!data) return look;
    if (const CarModel* car = data->GetCar(bike, 0))
        if (const CustomModel* colour =
                data->GetColor(car->CurrentColor > 0 ? car->CurrentColor : car->BaseColor))
            look.paint = colour->ColorCode;
    return look;
}

void EngineSound(tf::SceneObject& root) {
    auto& sound = root.AddComponent<VX_BikeSound>();
    // Headless runs have no audio: the bike then stays quiet instead of logging about it.
    tf::AudioSystem* audio = root.engine().FindSystem<tf::AudioSystem>();
    if (!audio) return;
    auto& source = root.AddComponent<tf::AudioSource>();
    source.SetClip(audio->LoadClip("audio/engine_loop"));
    source.SetLoop(true);
    source.playOnAwake = false;
    sound.engineSoundOn = &source;
}

tf::BikeRigDef RigFor(const BikeBuild& build, const ArtLibrary& art) {
    tf::BikeRigDef base;
    base.bike.maxSpeed = build.maxSpeed;
    base.bike.leanRateAir = build.leanRateAir;
    return RigDefFor(art.Bike(build.id), base);
}

/// The ghost wears what the player rides with now.
BikeLook GhostLookFor(std::int32_t bike) {
    BikeLook look = LookFor(bike);
    if (DataManager* data = DataManager::Instance) {
        if (const CustomModel* rider = data->CurrentChar()) look.rider = rider->ID;
        if (const CustomModel* helmet = data->CurrentHelmet()) look.helmet = helmet->ID;
        if (const CustomModel* wheel = data->CurrentWheel()) look.wheel = wheel->ID;
    }
    return look;
}

void BuildBike(tf::SceneObject& root, const BikeBuild& build, const ArtLibrary& art) {
    tf::BikeRigDef def = RigFor(build, art);
    const float wheelbase = def.bike.frontWheel.position.x - def.bike.backWheel.position.x;
    def.bike.motorTorque = kDriveForce * def.bike.backWheel.radius * wheelbase / kReferenceWheelbase;
    tf::BikeRig& rig = tf::BuildBikeRig(root, def);
    // The model is for the eye: where nothing draws (headless races) the bike goes without it.
    if (root.engine().FindSystem<tf::Renderer>()) {
        // Rider, helmet and wheels are the player's equipped items, mounted by the customization
        // parts when the copy is created.
        const BikeModelParts model = DressRig(root, art, LookFor(build.id), false);
        AddCustomizationParts(model.bike, rig.bones());
        root.AddComponent<FinishPose>(); // after the rig, so it poses the rider after the rig does
    }
    if (tf::Transform* torso = root.transform().Find("Rider/Torso"))
        torso->gameObject().AddComponent<CharacterCollider>();
    EngineSound(root);
}

} // namespace

void RegisterBikeTemplates(tf::Resources& resources, std::shared_ptr<const ArtLibrary> art) {
    for (const BikeBuild& build : kBikes) {
        resources.RegisterTemplate(build.path,
                                   [&build, art](tf::SceneObject& root) { BuildBike(root, build, *art); });
        auto ghost = std::make_shared<GhostModel>(); // shared by every ghost of this bike
        resources.RegisterTemplate(std::string(build.path) + "Ghost",
                                   [&build, art, ghost](tf::SceneObject& root) {
                                       const tf::BikeRigDef def = RigFor(build, *art);
                                       BuildGhostBike(root, *ghost, *art, GhostLookFor(build.id), def.rider,
                                                      tf::ChassisOrigin(def.bike));
                                   });
    }
}

std::span<const std::string> BikeTemplatePaths() {
    static const std::array<std::string, kBikes.size()> paths = [] {
        std::array<std::string, kBikes.size()> out;
        for (std::size_t i = 0; i < kBikes.size(); ++i)
            out[i] = kBikes[i].path;
        return out;
    }();
    return paths;
}

} // namespace Pellam
