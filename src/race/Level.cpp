/*
 * Builds the race world in GenMapCoroutine and then dresses it in GenMesh, which needs the
 * generators that the coroutine created. The terrain mesh comes back through the OnGenMeshComplete
 * callback, which sets `isReady`, while `isLoaded` only tells that the map sequence ended. Props,
 * backdrop and foliage go to renderers looked up by child name, so another theme refills the same
 * objects. Faults collect in `buildErrors` and the build carries on with what it has. During the
 * race, the physics step switches bridge planks around the rider and the late update feeds the
 * camera.
 */
#include "race/Level.h"

#include "art/GroundBuilder.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/terrain/TerrainColliderGenerator.h"
#include "kits/terrain/TerrainFoliageGenerator.h"
#include "kits/terrain/TerrainKit.h"
#include "kits/terrain/TerrainMeshGenerator.h"
#include "kits/terrain/TerrainSplineController.h"
#include "kits/track/BridgeKit.h"
#include "physics/Rigidbody2D.h"
#include "race/BridgeRopes.h"
#include "race/Looping2D.h"
#include "race/content/KitPoints.h"
#include "race/templates/RaceLook.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Pellam {
namespace {

constexpr float kBuildPause = 0.2f;

// The pose is set after parenting, so the child starts from a zero position and no turn whatever
// CreateObject gave it. glm's quaternion constructor takes w first, which makes (1, 0, 0, 0) the
// identity rotation.
tf::SceneObject& MakeChild(tf::Engine& engine, const char* name, tf::SceneObject& parent) {
    tf::SceneObject& object = engine.CreateObject(name, &parent);
    object.transform().SetPosition({0.0f, 0.0f, 0.0f});
    object.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return object;
}

} // namespace

void Level::Awake() {
    // A palette library assigned before waking is kept and can be shared; the content is read only
    // when there is none.
    if (!art) art = std::make_shared<const ArtLibrary>(ArtLibrary::Load(engine().resources()));
    isReady = isLoaded = false;
    if (Camera) Camera->gameObject().SetActive(false);
}

// A zero handle means there is no subscription, so disabling before the map is built, or twice in
// a row, removes nothing. Once removed, a mesh that finishes later no longer reaches
// OnGenMeshComplete.
void Level::OnDisable() {
    if (meshGenerator && meshHandle) meshGenerator->OnMeshGenerated.Remove(meshHandle);
    meshHandle = 0;
}

// The bike counts as airborne only with both wheels off the ground, so a wheelie does not. Without
// a followed rig the view keeps its default for that field.
void Level::LateUpdate() {
    VX_CameraFollow::View view;
    view.dt = time().deltaTime;
    if (Camera) view.aspect = Camera->Aspect();
    if (const tf::BikeRig* rig = followedRig.get())
        view.airborne = !rig->IsFrontGrounded() && !rig->IsBackGrounded();
    cameraman.Follow(view);
}

// Until the camera tracks a rider, the bridges stay simulated as they were built. With a range of
// 40, a bridge from x 100 to 120 is simulated while the rider is strictly between 60 and 160.
void Level::FixedUpdate() {
    const tf::Rigidbody2D* rider = cameraman.Tracked();
    if (!rider) return;
    const float x = rider->position().x;
    for (BuiltBridge& built : builtBridges) {
        tf::BridgeKit* bridge = built.kit.get();
        const bool near = x > built.fromX - bridgeRange && x < built.toX + bridgeRange;
        // Planks are touched only when the state flips, not on every step. The kit comes through a
        // scene reference, which is checked because it can be empty.
        if (!bridge || near == built.simulated) continue;
        built.simulated = near;
        for (tf::Rigidbody2D* plank : bridge->Planks())
            plank->SetSimulated(near);
    }
}

// Records the fault without stopping anything; callers that must give up return right after it.
// The message is moved into the list last, because the log line still reads it.
void Level::ContentError(std::string message) {
    tf::Log::Error(fmt::format("[Level] {}: {}", contentName, message));
    buildErrors.push_back(std::move(message));
}

// Copies the kit's faults into the same list that ContentError fills, without logging them here.
// It takes the whole report each time, so calling it twice for one kit would list its faults
// twice.
void Level::TakeKitFaults(const tf::ContentReport& report) {
    for (const std::string& error : report.errors)
        buildErrors.push_back(error);
}

// --- map ---------------------------------------------------------------------------------------

void Level::GenMap() {
    StartRoutine(GenMapCoroutine());
}

tf::Routine Level::GenMapCoroutine() {
    // Missing content is recorded but does not end the sequence: the terrain object and its
    // generators are still created, so GenMesh finds them and `isLoaded` is still reached.
    if (!terrainData) ContentError("no level content to build");
    tf::SceneObject& terrain = MakeChild(engine(), "Terrain", gameObject());
    terrainObject = &terrain;
    AddShapes(terrain);
    co_await tf::WaitSeconds{kBuildPause};

    auto& colliders = terrain.AddComponent<tf::TerrainColliderGenerator>();
    colliders.layer = GroundLayer;
    colliders.Generate();
    // AddShapes put the kit on this object before the first pause, so the lookup succeeds. Its
    // report is read only after the colliders have been generated.
    TakeKitFaults(terrain.GetComponent<tf::TerrainKit>()->report);
    meshGenerator = &terrain.AddComponent<tf::TerrainMeshGenerator>();
    // Subscribed before anything calls Generate on the mesh generator; otherwise the completion
    // that sets `isReady` could be missed.
    meshHandle = meshGenerator->OnMeshGenerated.Add([this] { OnGenMeshComplete(); }, this);
    foliageGenerator = &terrain.AddComponent<tf::TerrainFoliageGenerator>();
    PlaceObjects();
    tf::SceneObject& bridges = MakeChild(engine(), "Bridges", gameObject());
    // Bridge parts are always the autumn ones. GenMesh does not rebuild bridges, so a different
    // race theme leaves their parts as they are.
    if (terrainData)
        for (const BridgePoint& bridge : terrainData->Bridges)
            CreateBridge(bridge, bridges, THEME_NAME::AUTUMN);
    co_await tf::WaitSeconds{kBuildPause};

    isLoaded = true;
    // With a data service the race controller picks the theme and calls GenMesh itself. Without
    // one nobody else would, so the level applies autumn here.
    if (!DataManager::Instance) GenMesh(THEME_NAME::AUTUMN, false);
}

// The kit and the spline controller are added even when there is no content, because later steps
// look the kit up on the terrain object and dereference it.
void Level::AddShapes(tf::SceneObject& terrain) {
    auto& kit = terrain.AddComponent<tf::TerrainKit>();
    kit.report.level = contentName;
    auto& splines = terrain.AddComponent<tf::TerrainSplineController>(false);
    if (!terrainData) return;
    for (const SplineShape& shape : terrainData->Shapes) {
        std::vector<tf::BezierPoint> points;
        for (const SplinePoint& p : shape.Points)
            points.push_back(ToKitPoint(p));
        // Only Subtract cuts ground away; every other stored value is treated as Add.
        const auto op =
            shape.CombinationType == BooleanOp::Subtract ? tf::BooleanOp::Subtract : tf::BooleanOp::Add;
        tf::SplineCurve& curve = splines.AddCurve(shape.Position, op, points, shape.Mode2D);
        curve.transform().SetLocalEulerAngles(shape.Rotation);
    }
}

void Level::PlaceObjects() {
    tf::SceneObject& objects = MakeChild(engine(), "Objects", gameObject());
    // Placed while "Objects" is inactive, so every copy wakes (and makes its bodies) where it stands.
    objects.SetActive(false);
    if (terrainData)
        for (const SplinePoint& p : terrainData->Objects)
            PlaceObject(p, objects);
    objects.SetActive(true);
}

// An entry named "Rock" is copied from "GameItem/Rock". An unknown name is recorded and skipped,
// and the other objects are still placed.
void Level::PlaceObject(const SplinePoint& p, tf::SceneObject& parent) {
    const tf::Template* source = engine().resources().LoadTemplate("GameItem/" + p.Name);
    if (!source) return ContentError(fmt::format("no template \"GameItem/{}\"", p.Name));
    tf::SceneObject& copy = engine().Instantiate(*source, &parent);
    copy.transform().SetPosition(p.Position);
    copy.transform().SetEulerAngles(p.Rotation);
    // The name has to be the plain content name, since ShowProps later picks rocks, signs and
    // fences by exact match. If the content has several "StartPoint" or "FinishPoint" entries, the
    // last one placed is the one kept.
    copy.SetName(p.Name);
    if (p.Name == "StartPoint") StartPoint = &copy.transform();
    if (p.Name == "Looping")
        if (auto* looping = copy.GetComponentInChildren<Looping2D>(true)) looping2D.push_back(looping);
    if (p.Name == "FinishPoint") FinishPoint = copy.GetComponentInChildren<tf::FinishGoal>(true);
}

void Level::CreateBridge(const BridgePoint& bridgePoint, tf::SceneObject& parent, THEME_NAME _theme) {
    tf::SceneObject& object = engine().CreateObject("2.5D Bridge", &parent);
    object.transform().localPosition = bridgePoint.Position;
    object.transform().SetLocalEulerAngles(bridgePoint.Rotation);
    object.transform().localScale = bridgePoint.Scale;
    auto& bridge = object.AddComponent<tf::BridgeKit>();
    bridge.report.level = contentName;
    bridge.spline.mode2D = true;
    // The bridge is a curve of two points: `handle2` shapes it leaving the first and `handle1`
    // arriving at the second. The first point is fully written before the second is added, so its
    // reference is not used after the spline has grown.
    tf::BezierPoint& first = bridge.spline.point(bridge.spline.AddPoint(bridgePoint.Pos1));
    first.handleType = tf::HandleType::Broken;
    first.handle2 = bridgePoint.Handle2;
    tf::BezierPoint& second = bridge.spline.point(bridge.spline.AddPoint(bridgePoint.Pos2));
    second.handleType = tf::HandleType::Broken;
    second.handle1 = bridgePoint.Handle1;
    // The part templates must be in place before Recreate builds the bridge. An unknown theme is
    // recorded and the bridge is still created, with the kit's own template values.
    if (const ThemeModel* theme = themes.Find(_theme)) {
        bridge.edgePartTemplate = theme->BridgeEdgePartPrefab;
        bridge.partTemplate = theme->BridgePartPrefab;
    } else {
        ContentError(fmt::format("no theme {} for the bridge parts", static_cast<int>(_theme)));
    }
    bridge.autoCreate = true;
    bridge.Recreate();
    TakeKitFaults(bridge.report);
    const glm::vec3 from = object.transform().TransformPoint(bridgePoint.Pos1);
    const glm::vec3 to = object.transform().TransformPoint(bridgePoint.Pos2);
    // The ends are sorted because rotation or scale can swap them: a mirrored bridge with ends at
    // x 105 and 95 is stored as 95 to 105, which the range test in FixedUpdate relies on. It
    // starts as simulated, so the first step with a distant rider switches it off.
    builtBridges.push_back({&bridge, std::min(from.x, to.x), std::max(from.x, to.x), true});
    if (engine().FindSystem<tf::Renderer>()) // drawn only: headless races skip the ropes
        object.AddComponent<BridgeRopes>().Bind(bridge, glm::vec2(from), glm::vec2(to));
}

// --- theme and mesh ----------------------------------------------------------------------------

void Level::GenMesh(THEME_NAME _theme, bool replace) {
    // Remembered even if the theme turns out to be unknown; ShowLoopingSupports reads it further
    // down.
    appliedTheme = _theme;
    const ThemeModel* theme = themes.Find(_theme);
    if (!theme)
        ContentError(fmt::format("no theme {}: the ground keeps the default look", static_cast<int>(_theme)));
    // Declared at function level because `look` may refer to it until the end of GenMesh.
    const ThemeModel fallback;
    const ThemeModel& look = theme ? *theme : fallback;
    if (Sky && !look.Sky.empty()) {
        Sky->mesh = SkyMesh(*art, look.Sky);
        Sky->material = SkyMaterial();
    }
    // The ring keeps its own bright colours in every theme: a ground-coloured loop vanished into
    // the darker skies.
    const tf::Material material = LoopingMaterial();
    for (Looping2D* looping : looping2D)
        looping->ChangeMat(material);
    if (!meshGenerator || !foliageGenerator) return ContentError("GenMesh before the map was built");
    // The generator carries the look name to OnGenMeshComplete, which reads it back for the ground
    // colours, so it must be set before Generate.
    meshGenerator->material = look.Mat;
    meshGenerator->Generate(false);

    // One empty slot per settings entry, which also drops the sets of an earlier theme. With three
    // settings and two curves, slots 0 and 1 are filled and slot 2 stays empty.
    foliageGenerator->sets.assign(look.foliageSettings.size(), std::nullopt);
    for (std::size_t i = 0; i < look.Curves.size(); ++i) {
        const bool stored = terrainData && i < terrainData->foliagePos.size();
        // A curve needs settings, a name and stored positions at its index. `lstName` has three
        // names, so a fourth curve (index 3) is reported once and ends the loop, while the first
        // three sets stay.
        if (i >= look.foliageSettings.size() || i >= lstName.size() || !stored) {
            ContentError(fmt::format("theme {} has more foliage curves than sets, names or stored positions",
                                     static_cast<int>(_theme)));
            break;
        }
        tf::FoliageSet set;
        set.name = lstName[i];
        set.settings = FoliagePreset(look.foliageSettings[i]);
        set.density.keys = look.Curves[i];
        set.positions = terrainData->foliagePos[i].Position;
        foliageGenerator->sets[i] = std::move(set);
    }
    foliageGenerator->Generate(replace);
    if (!engine().FindSystem<tf::Renderer>()) return; // headless races draw nothing
    ShowFoliage(look.Mat);
    ShowBackdrop(look.Mat);
    ShowProps(look.Mat);
    ShowLoopingSupports();
}

void Level::ShowLoopingSupports() {
    auto* kit = terrainObject ? terrainObject->GetComponent<tf::TerrainKit>() : nullptr;
    if (!kit) return;
    // Gives the supports the ground height at an x, read from the terrain outline.
    const GroundAt ground = [kit](float x) { return SurfaceAt(kit->Outline(), x); };
    for (Looping2D* looping : looping2D)
        looping->AddSupports(art->Theme(appliedTheme), ground, contentName);
}

// Gathers all props into one list of kind and world matrix, so a single renderer draws them. The
// placed objects stay in the scene and only their box renderers are switched off.
void Level::ShowProps(const std::string& lookName) {
    static constexpr std::pair<std::string_view, PropKind> kProps[] = {
        {"Rock", PropKind::Rock}, {"Sign", PropKind::Sign}, {"Fence", PropKind::Fence}};
    tf::Transform* objects = transform().Find("Objects");
    if (!objects) return;
    std::vector<PropPlacement> placements;
    for (std::size_t i = 0; i < objects->childCount(); ++i)
        for (const auto& [name, kind] : kProps) {
            tf::Transform* child = &objects->GetChild(i);
            if (child->gameObject().name() != name) continue;
            placements.push_back({kind, child->LocalToWorld()});
            // The template's boxes stand in for the prop where nothing is drawn; here the batch does.
            for (tf::MeshRenderer* box : child->gameObject().GetComponentsInChildren<tf::MeshRenderer>(true))
                box->SetEnabled(false);
        }
    // Boulders on the canyon floors under the bridges.
    if (auto* kit = terrainObject ? terrainObject->GetComponent<tf::TerrainKit>() : nullptr)
        for (const BuiltBridge& built : builtBridges)
            for (const float at : {0.22f, 0.7f}) {
                // Two boulders per bridge, at 22% and 70% of its span: for ends at x 100 and 120
                // they stand at 104.4 and 114. Where the outline has no surface at that x, the
                // boulder is left out.
                const float x = glm::mix(built.fromX, built.toX, at);
                if (const auto floor = SurfaceAt(kit->Outline(), x))
                    placements.push_back(
                        {PropKind::Boulder,
                         glm::scale(glm::translate(glm::mat4(1.0f), {x, *floor, 1.8f}), glm::vec3(1.4f))});
            }
    tf::SceneObject& props = Child(gameObject(), "Props");
    auto* renderer = props.GetComponent<tf::MeshRenderer>();
    if (!renderer) renderer = &props.AddComponent<tf::MeshRenderer>();
    renderer->mesh = PropsMesh(*art, lookName, placements);
    renderer->material = tf::Material{}; // white: the props carry their colours per vertex
}

tf::SceneObject& Level::Child(tf::SceneObject& parent, const char* name) {
    tf::Transform* found = parent.transform().Find(name);
    return found ? found->gameObject() : engine().CreateObject(name, &parent);
}

void Level::ShowBackdrop(const std::string& lookName) {
    if (!terrainObject) return;
    auto* kit = terrainObject->GetComponent<tf::TerrainKit>();
    if (!kit) return;
    // The start point's height anchors the scenery vertically; a level without one uses 0.
    const float baseY = StartPoint.get() ? StartPoint.get()->position().y : 0.0f;
    tf::SceneObject& scenery = Child(gameObject(), "Backdrop");
    int i = 0;
    for (BackdropPiece& piece : Backdrop(*art, lookName, kit->Outline(), baseY)) {
        const std::string name = "Layer" + std::to_string(i++);
        // Pieces marked for the camera become its children and move with it; without a camera they
        // fall back to the level's own "Backdrop" object. Names count up from "Layer0", so the
        // next theme finds and refills the same layers.
        tf::SceneObject* parent = piece.onCamera && Camera ? &Camera->gameObject() : &scenery;
        tf::SceneObject& layer = Child(*parent, name.c_str());
        layer.transform().localPosition = piece.position;
        auto* renderer = layer.GetComponent<tf::MeshRenderer>();
        if (!renderer) renderer = &layer.AddComponent<tf::MeshRenderer>();
        renderer->mesh = std::move(piece.mesh);
        renderer->material = BackdropMaterial(piece.transparent);
    }
}

// Dereferences `foliageGenerator` unchecked: GenMesh has tested it and run its Generate before
// calling here.
void Level::ShowFoliage(const std::string& lookName) {
    if (!terrainObject) return;
    tf::SceneObject& plants = Child(*terrainObject, "Foliage");
    auto* renderer = plants.GetComponent<tf::MeshRenderer>();
    if (!renderer) renderer = &plants.AddComponent<tf::MeshRenderer>();
    renderer->mesh = FoliageMesh(*art, lookName, *foliageGenerator);
    renderer->material = tf::Material{}; // white: the plants carry their colours per vertex
}

// `isReady` is set before any early return, because the race start polls it and would otherwise
// keep waiting.
void Level::OnGenMeshComplete() {
    isReady = true;
    if (!terrainObject || !meshGenerator) return;
    auto* renderer = terrainObject->GetComponent<tf::MeshRenderer>();
    if (!renderer) renderer = &terrainObject->AddComponent<tf::MeshRenderer>();
    auto* kit = terrainObject->GetComponent<tf::TerrainKit>();
    if (!engine().FindSystem<tf::Renderer>() || !kit) { // headless: nothing sees the colours
        renderer->mesh = ToRenderMesh(meshGenerator->mesh());
        renderer->material = ThemeMaterial(*art, meshGenerator->material);
        return;
    }
    const std::string& look = meshGenerator->material;
    renderer->mesh = GroundMesh(*art, look, meshGenerator->mesh(), kit->Outline());
    renderer->material = tf::Material{}; // white: the ground carries its colours per vertex
    tf::SceneObject& dressing = Child(*terrainObject, "Dressing");
    auto* edge = dressing.GetComponent<tf::MeshRenderer>();
    if (!edge) edge = &dressing.AddComponent<tf::MeshRenderer>();
    // Each bridge's x range goes to the dressing as a pair, x for the left end and y for the
    // right.
    std::vector<glm::vec2> ditches;
    for (const BuiltBridge& built : builtBridges)
        ditches.emplace_back(built.fromX, built.toX);
    edge->mesh = GroundDressingMesh(*art, look, kit->Outline(), ditches, meshGenerator->settings.depth);
    edge->material = LoopingMaterial(); // white, lit, both sides
}

void Level::SetupCamera(tf::Rigidbody2D* torso) {
    cameraman.SetObjectToTrack(torso);
    // The torso sits below the rig, hence the search through its parents. A null torso clears the
    // reference, and LateUpdate then reports no air time.
    followedRig = torso ? torso->gameObject().GetComponentInParent<tf::BikeRig>() : nullptr;
    cameraman.SetCameraToMove(Camera ? &Camera->transform() : nullptr);
    if (Camera) Camera->gameObject().SetActive(true);
}

} // namespace Pellam
