#include "garage/GarageScene.h"

#include "art/MeshBuilder.h"
#include "engine/Engine.h"
#include "garage/CameraFreeLookGarage.h"
#include "garage/GarageController.h"
#include "kits/camera/OrbitCameraRig.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"

#include <memory>

namespace Pellam {
namespace {

// Bikes stand with their wheels on y = 0 and are about 1.4 m long with the rider 1.5 m high.
constexpr float kStandRadius = 1.5f;
constexpr float kStandHeight = 0.12f;

void Solid(tf::SceneObject& object, tf::Mesh mesh) {
    object.AddComponent<tf::MeshRenderer>(std::make_shared<const tf::Mesh>(std::move(mesh)), tf::Material{});
}

void Stand(tf::Engine& engine) {
    MeshBuilder floor;
    floor.AddCylinder({0, -0.6f, 0}, {0, -kStandHeight - 0.01f, 0}, 14.0f, -1, 40, {0.23f, 0.24f, 0.27f, 1});
    Solid(engine.CreateObject("Floor"), floor.Take());
    MeshBuilder stand;
    stand.AddCylinder({0, -kStandHeight, 0}, {0, 0, 0}, kStandRadius, kStandRadius * 0.96f, 36,
                      {0.62f, 0.63f, 0.66f, 1});
    stand.AddCylinder({0, -0.002f, 0}, {0, 0.002f, 0}, kStandRadius * 0.8f, -1, 36, {0.86f, 0.42f, 0.12f, 1});
    Solid(engine.CreateObject("Stand"), stand.Take());
}

void Light(tf::Engine& engine) {
    tf::SceneObject& light = engine.CreateObject("Directional Light");
    light.transform().SetRotation(tf::LookRotation(glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f))));
    light.AddComponent<tf::DirectionalLight>().ambient = {0.42f, 0.42f, 0.46f};
}

void OrbitCamera(tf::Engine& engine, tf::Transform& holder) {
    tf::SceneObject& object = engine.CreateObject("Garage Camera");
    auto& camera = object.AddComponent<tf::Camera>();
    camera.fieldOfView = 40.0f;
    camera.backgroundColor = {0.12f, 0.13f, 0.16f, 1};
    auto& rig = object.AddComponent<tf::OrbitCameraRig>();
    rig.target = &holder;
    // Below the middle of bike and rider, so they stand above the garage screen's lists.
    rig.targetOffset = {0.0f, 0.2f, 0.0f};
    rig.radius = 5.2f;
    rig.yAxisValue = 12.0f;
    rig.yAxisMin = 2.0f;
    rig.yAxisMax = 45.0f;
    rig.xAxisValue = 20.0f; // a three-quarter view of the bike's right side to start with
    rig.Apply();
    object.AddComponent<CameraFreeLookGarage>().cameraFreeLook = &rig;
}

} // namespace

void BuildGarageScene(tf::Engine& engine, tf::Scene& /*scene*/) {
    Stand(engine);
    Light(engine);
    tf::SceneObject& holder = engine.CreateObject("CarHolder");
    OrbitCamera(engine, holder.transform());
    // Woken once its holder is set, also outside a scene load.
    tf::SceneObject& controllerObject = engine.CreateObject("GarageController");
    controllerObject.SetActive(false);
    controllerObject.AddComponent<GarageController>().carHolder = &holder.transform();
    controllerObject.SetActive(true);
}

} // namespace Pellam
