#include "race/RaceScene.h"

#include "engine/Engine.h"
#include "race/Level.h"
#include "race/LevelController.h"
#include "race/effects/RaceEffects.h"
#include "race/ghost/GhostManager.h"
#include "race/opponents/OpponentGhosts.h"
#include "race/replay/ReplayRecorder.h"
#include "race/templates/RaceThemes.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"

namespace Pellam {

void BuildRaceScene(tf::Engine& engine, tf::Scene& scene) {
    BuildRaceScene(engine, scene, nullptr);
}

void BuildRaceScene(tf::Engine& engine, tf::Scene& /*scene*/, std::shared_ptr<const ArtLibrary> art) {
    engine.CreateObject("LevelController").AddComponent<LevelController>();
    engine.CreateObject("GhostManager").AddComponent<GhostManager>();
    engine.CreateObject("ReplayRecorder").AddComponent<ReplayRecorder>();
    // Effects only where frames are drawn: a headless race keeps its speed.
    if (engine.FindSystem<tf::Renderer>()) engine.CreateObject("RaceEffects").AddComponent<RaceEffects>();

    tf::SceneObject& levelObject = engine.CreateObject("Level");
    levelObject.SetActive(false); // wakes once its references are set, also outside a scene load
    tf::SceneObject& cameraObject = engine.CreateObject("Race Camera", &levelObject);
    auto& camera = cameraObject.AddComponent<tf::Camera>();
    camera.fieldOfView = 55.0f;
    tf::SceneObject& skyObject = engine.CreateObject("Sky", &cameraObject);
    // Far behind everything the camera sees, the backdrop's mountains included; stretched from the
    // band made for 80 m (148 m across at 16:9 there, 185 m at 20:9).
    constexpr float kSkyDistance = 400.0f, kStretch = kSkyDistance / 80.0f;
    skyObject.transform().localPosition = {0.0f, 0.0f, kSkyDistance};
    skyObject.transform().localScale = {kSkyWidth / 2.0f * kStretch, kStretch, 1.0f};
    auto& sky = skyObject.AddComponent<tf::MeshRenderer>();

    auto& level = levelObject.AddComponent<Level>();
    level.Camera = &camera;
    // Stored with the scene: far enough back on a landscape phone to read the track ahead.
    level.cameraman.Offset = {0.0f, 0.8f, -9.0f};
    level.cameraman.SpeedZoomOffset = {0.6f, 3.0f};
    level.cameraman.framing.emplace(); // lead, speed and air zoom, fitted to the phone's shape
    level.cameraman.framing->fieldOfView = camera.fieldOfView;
    level.Sky = &sky;
    level.themes = RaceThemes();
    level.GroundLayer = kGroundLayer;
    level.art = std::move(art); // loaded by the level when it wakes, if none
    levelObject.SetActive(true);
    // After the level, so its labels follow the camera the level has just moved.
    engine.CreateObject("Opponents").AddComponent<OpponentGhosts>();
}

} // namespace Pellam
