/*
 * Rides the race request's opponents along their recorded shots and keeps a name label over each
 * one. The level-loaded event rebuilds the riders, Update advances one shared clock and poses the
 * ghosts, and LateUpdate then places the labels from the ghosts' new positions. A rider whose run
 * is over stays in the list but is passed over by both, so it remains hidden until the next
 * rebuild. Riders point into the request held by the level controller and do not own their run.
 */
#include "race/opponents/OpponentGhosts.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "race/Level.h"
#include "race/LevelController.h"
#include "race/ghost/GhostPose.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Pellam {

namespace {

constexpr glm::vec2 kLabelSize{300, 52};
constexpr glm::vec2 kFlagSize{54, 36};
constexpr float kEdgeMargin = 12;
constexpr float kLabelGap = 6;
/// The top of the screen the race's own figures use (level, clock, progress bar, pause).
constexpr float kHudBand = 230;
/// How far above the chassis the label floats, in metres: clear of the rider's helmet.
constexpr float kLabelHeight = 1.7f;

/// The bikes the opponents ride: the catalogue's others first, so they differ from the player's.
const CarModel* OpponentBike(std::size_t index, std::int32_t playerCar) {
    // Indices past the number of other bikes wrap round: with 3 others, index 4 rides others[1]. A
    // catalogue holding just the player's bike gives that one, and no catalogue gives null.
    const DataManager* data = DataManager::Instance;
    if (!data || !data->cars || data->cars->listCars.empty()) return nullptr;
    std::vector<const CarModel*> others;
    for (const CarModel& car : data->cars->listCars)
        if (car.ID != playerCar) others.push_back(&car);
    if (others.empty()) return &data->cars->listCars.front();
    return others[index % others.size()];
}

} // namespace

void OpponentGhosts::Awake() {
    canvas = &gameObject().AddComponent<tf::Canvas>();
    canvas->sortingOrder = -1; // under the in-race screen and its popups
    auto& scaler = gameObject().AddComponent<tf::CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 1;
    gameObject().AddComponent<tf::RectTransform>();
}

void OpponentGhosts::OnEnable() {
    // The second argument tags the handler so that OnDisable can remove it; the lambda holds a
    // bare this and must not outlive the component.
    LevelController::OnLevelLoaded.Add([this] { OnBikeSpawned(); }, this);
}

void OpponentGhosts::OnDisable() {
    LevelController::OnLevelLoaded.RemoveAll(this);
}

void OpponentGhosts::OnBikeSpawned() {
    Clear();
    const LevelController* race = LevelController::Instance;
    if (!race) return;
    const auto& opponents = race->request.opponents;
    // The cap also keeps LateUpdate's fixed array of placed labels large enough.
    const std::size_t count = std::min(opponents.size(), RaceRequest::kMaxOpponents);
    for (std::size_t i = 0; i < count; ++i) {
        const RaceOpponent& opponent = opponents[i];
        // Move reads the first shot, so a run without shots cannot become a rider.
        if (opponent.run.ghostShots.empty()) continue;
        const CarModel* bike = OpponentBike(i, race->request.car);
        tf::SceneObject* ghost = bike ? engine().Instantiate(bike->CarGhost, &gameObject()) : nullptr;
        if (!ghost)
            ghost = &engine().CreateObject("Opponent", &gameObject()); // logged: the label still rides
        // The address is that of the element in the request, so that list must not be changed
        // while riders exist.
        ridden.push_back({&opponent, ghost, &MakeLabel(opponent)});
        // Poses the ghost at its first shot now, since Update does nothing until the race is in
        // play.
        Move(ridden.back());
    }
}

tf::RectTransform& OpponentGhosts::MakeLabel(const RaceOpponent& opponent) {
    using namespace UiBuild;
    // Anchored at the canvas's bottom left with the pivot at the label's bottom centre;
    // LateUpdate's coordinates and its clamping by half a width rely on both.
    tf::RectTransform& label =
        Place(gameObject(), "Label " + opponent.name, {0, 0}, {0, 0}, kLabelSize, {0.5f, 0});
    Panel(label, {0.06f, 0.08f, 0.12f, 0.55f}, 20).raycastTarget = false;
    float textLeft = 14;
    if (opponent.flag) {
        auto& flag = Place(label.gameObject(), "Flag", {0, 0.5f}, {12, 0}, kFlagSize, {0, 0.5f})
                         .gameObject()
                         .AddComponent<tf::Image>();
        flag.sprite = opponent.flag;
        flag.raycastTarget = false;
        // With a flag the name starts at 14 + 54 + 8 = 76 and is 300 - 76 - 12 = 212 wide; without
        // one it starts at 14 and is 274 wide.
        textLeft += kFlagSize.x + 8;
    }
    tf::RectTransform& nameBox = Place(label.gameObject(), "Name", {0, 0.5f}, {textLeft, 0},
                                       {kLabelSize.x - textLeft - 12, kLabelSize.y}, {0, 0.5f});
    Label(nameBox, opponent.name, {.fontSize = 30, .alignment = tf::TextAnchor::MiddleLeft, .bold = true})
        .resizeTextForBestFit = true;
    return label;
}

void OpponentGhosts::Update() {
    const LevelController* race = LevelController::Instance;
    if (ridden.empty() || !race || !race->IsPlay()) return;
    // Seconds to milliseconds, the unit in which the shots' time marks are read.
    elapsed += time().smoothDeltaTime * 1000.0f;
    for (Rider& rider : ridden)
        Move(rider);
}

void OpponentGhosts::Move(Rider& rider) {
    if (!rider.riding) return;
    const auto& shots = rider.opponent->run.ghostShots;
    // Counted from the first mark, so a run whose marks start above zero still sets off with the
    // others.
    const float at = shots.front().timeMark + elapsed;
    if (GhostRunOver(shots, at)) {
        rider.riding = false;
        rider.ghost->SetActive(false);
        rider.label->gameObject().SetActive(false);
        return;
    }
    const GhostPose pose = GhostPoseAt(shots, at, rider.index);
    rider.ghost->transform().SetPosition(pose.position);
    rider.ghost->transform().SetRotation(pose.rotation);
}

void OpponentGhosts::LateUpdate() {
    // After the race camera has followed the bike this frame (the level moves it in its LateUpdate).
    const LevelController* race = LevelController::Instance;
    const tf::Camera* camera = race && race->level ? race->level->GetCamera() : nullptr;
    const float scale = canvas->appliedScale();
    std::array<glm::vec2, RaceRequest::kMaxOpponents> placed{};
    std::size_t placedCount = 0;
    for (Rider& rider : ridden) {
        if (!rider.riding) continue;
        const glm::vec3 above = rider.ghost->transform().position() + glm::vec3(0, kLabelHeight, 0);
        // No camera gives a depth of -1, which hides the label just as a point behind the camera
        // does.
        const glm::vec3 screen = camera ? camera->WorldToScreenPoint(above) : glm::vec3(0, 0, -1);
        const bool visible = screen.z > 0 && scale > 0;
        rider.label->gameObject().SetActive(visible);
        if (!visible) continue;
        // Riders just off the side keep a readable label at the edge they are beyond.
        const float width = static_cast<float>(engine().app().screenWidth) / scale;
        const float half = kLabelSize.x / 2 + kEdgeMargin;
        glm::vec2 at = glm::vec2(screen) / scale;
        // On a canvas 1920 wide, half is 150 + 12 = 162, so x stays within 162 to 1758. At 324 or
        // less the limits would meet or cross, which std::clamp does not allow when they cross, so
        // the label is centred.
        at.x = width > 2 * half ? std::clamp(at.x, half, width - half) : width / 2;
        const float height = static_cast<float>(engine().app().screenHeight) / scale;
        at.y = std::min(at.y, height - kHudBand - kLabelSize.y); // under the race's own figures
        // Labels that meet (riders side by side, or held at the same edge) stack downwards.
        for (bool moved = true; moved;) {
            // A label moved down may now meet one checked earlier, so the pass repeats until
            // nothing moves. Meeting a label at y 500 gives 500 - 52 - 6 = 442, which is clear of
            // it.
            moved = false;
            for (std::size_t i = 0; i < placedCount; ++i)
                if (std::abs(placed[i].x - at.x) < kLabelSize.x &&
                    std::abs(placed[i].y - at.y) < kLabelSize.y) {
                    at.y = placed[i].y - kLabelSize.y - kLabelGap; // only ever down: this ends
                    moved = true;
                }
        }
        placed[placedCount++] = at;
        rider.label->SetAnchoredPosition(at);
    }
}

void OpponentGhosts::Clear() {
    for (Rider& rider : ridden) {
        // The label hangs under this object and not under the ghost, so it has to be destroyed
        // separately.
        engine().Destroy(*rider.ghost);
        engine().Destroy(rider.label->gameObject());
    }
    ridden.clear();
    elapsed = 0;
}

} // namespace Pellam
