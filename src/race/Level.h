#pragma once
/// Level: the race scene's level builder. Turns `terrainData` into the playable world (ground shapes
/// with colliders and mesh, the level's objects from the "GameItem/" templates, bridges, foliage),
/// applies a theme, hands the race controller the start point, finish goal and camera, and runs the
/// race camera's follow step after every frame's updates. It builds once per scene load.
/// Bridges far from the rider (more than `bridgeRange` metres beyond either end) are taken out of
/// the physics until the rider comes near: a resting plank chain still costs every step.

#include "art/ArtLibrary.h"
#include "data/catalogue/ThemeModel.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneRef.h"
#include "kits/bike/BikeRig.h"
#include "kits/track/FinishGoal.h"
#include "race/camera/VX_CameraFollow.h"
#include "race/content/TerrainLevelData.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tf {
class BridgeKit;
class Camera;
struct ContentReport;
class Rigidbody2D;
class SceneObject;
class MeshRenderer;
class TerrainFoliageGenerator;
class TerrainMeshGenerator;
class TerrainSplineController;
class Transform;
} // namespace tf

namespace Pellam {

class Looping2D;

class Level : public tf::Component {
public:
    tf::Camera* Camera = nullptr;    ///< the race camera; its object stays inactive until a bike spawns
    tf::MeshRenderer* Sky = nullptr; ///< the sky backdrop; may be empty
    VX_CameraFollow cameraman;
    ThemeData themes;
    tf::TerrainMeshGenerator* meshGenerator = nullptr;       ///< set while building
    tf::TerrainFoliageGenerator* foliageGenerator = nullptr; ///< set while building
    tf::TerrainSplineController* splineGenerator = nullptr;  ///< declared, not used
    int GroundLayer = 0;                                     ///< physics layer of the ground colliders
    std::string contentName;                                 ///< names the level in fault messages
    /// The palettes the theme looks come from; loaded from the content when we wake without one.
    std::shared_ptr<const ArtLibrary> art;
    /// The content to build, set by the race controller; nullopt when it could not be loaded.
    std::optional<TerrainLevelData> terrainData;
    tf::Transform* LevelObject = nullptr;     ///< declared, not used
    tf::Transform* Bridges = nullptr;         ///< declared, not used
    tf::SceneRef<tf::Transform> StartPoint;   ///< the placed "StartPoint"
    tf::SceneRef<tf::FinishGoal> FinishPoint; ///< the goal of the placed "FinishPoint"
    std::vector<Looping2D*> looping2D;        ///< every placed "Looping"
    bool isReady = false;                     ///< the terrain mesh has been generated
    bool isLoaded = false;                    ///< the map-building sequence has finished
    const std::array<std::string, 3> lstName{"Trees", "Bushes", "Grass"};
    float bridgeRange = 40.0f;
    THEME_NAME appliedTheme = THEME_NAME::AUTUMN; ///< the theme the last GenMesh applied

    tf::Camera* GetCamera() const { return Camera; }
    tf::Transform* GetBikeSpawnPosition() const { return StartPoint.get(); }
    tf::FinishGoal* GetGoal() const { return FinishPoint.get(); }
    bool IsReady() const { return isReady; }
    bool IsLoaded() const { return isLoaded; }
    void SaveMap() {}
    void InitAfterLoad() {}

    /// Builds the map: shapes; 0.2 s; colliders, generators, objects and bridges; 0.2 s; loaded.
    tf::Routine GenMapCoroutine();
    void GenMap();
    /// Applies `_theme` (sky, looping and ground material, foliage) and generates the terrain mesh.
    void GenMesh(THEME_NAME _theme, bool replace);
    /// The race camera follows `torso` from now on.
    void SetupCamera(tf::Rigidbody2D* torso);

    /// Faults met while building (unknown templates or themes, bad shapes); empty for a clean build.
    const std::vector<std::string>& BuildErrors() const { return buildErrors; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void AddShapes(tf::SceneObject& terrain);
    void PlaceObjects();
    void PlaceObject(const SplinePoint& p, tf::SceneObject& parent);
    void CreateBridge(const BridgePoint& bridgePoint, tf::SceneObject& parent, THEME_NAME _theme);
    void OnGenMeshComplete();
    /// One mesh renderer under the terrain draws every placed plant in the colours of look `lookName`.
    void ShowFoliage(const std::string& lookName);
    /// Far, middle and near silhouettes, clouds and the sun of look `lookName` behind the level.
    void ShowBackdrop(const std::string& lookName);
    /// The rocks, signs and fences placed from the templates, in the theme's props, one batch.
    void ShowProps(const std::string& lookName);
    /// Every looping's frame down to the ground under it.
    void ShowLoopingSupports();
    /// `parent`'s child `name`, made when missing.
    tf::SceneObject& Child(tf::SceneObject& parent, const char* name);
    void ContentError(std::string message);
    void TakeKitFaults(const tf::ContentReport& report);

    struct BuiltBridge {
        tf::SceneRef<tf::BridgeKit> kit;
        float fromX = 0, toX = 0; ///< world x of the two ends
        bool simulated = true;
    };

    tf::SceneObject* terrainObject = nullptr;
    tf::SceneRef<tf::BikeRig> followedRig; ///< the rig of the followed torso: its wheels tell the air
    std::vector<BuiltBridge> builtBridges;
    tf::EventHandle meshHandle = 0;
    std::vector<std::string> buildErrors;
};

} // namespace Pellam
