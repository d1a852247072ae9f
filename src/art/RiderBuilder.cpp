/*
 * Turns a rider definition and a look into ten bone meshes and hangs them as a tree of scene nodes
 * under a root. The definition's joints are in rig space, while each mesh is built around its own
 * joint, so RiderBonePivots and the Add functions must agree on the joints and on the z spreads
 * below. BuildRiderMeshes fills one mesh builder for each bone and adds the extras last;
 * BuildRider then moves the meshes into nodes placed by differences of pivots, parents before
 * children.
 */
#include "art/RiderBuilder.h"

#include "engine/Engine.h"
#include "render/MeshRenderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace Pellam {
namespace {

using tf::RiderBone;

// Half the spread of the limbs across z: shoulders and hips, then elbows and knees, then hands and feet,
// so the hands land on the grips and the feet on the pegs.
constexpr float kShoulderZ = 0.19f, kElbowZ = 0.23f, kHandZ = 0.26f;
constexpr float kHipZ = 0.11f, kKneeZ = 0.16f, kFootZ = 0.18f;

std::size_t Index(RiderBone bone) {
    return static_cast<std::size_t>(bone);
}

/// Side of the body: -1 right (towards the camera), +1 left.
float Side(bool right) {
    return right ? -1.0f : 1.0f;
}

// Lays the trunk out in spine coordinates: p(t, s) goes t spine lengths up from the hip and s
// torso widths forward. An upright spine (0, 1) gives chest (1, 0), which is the rig's +x. The hip
// and shoulder must not coincide, because the spine's length is a divisor.
void AddTorso(MeshBuilder& mesh, const RiderArt& art, const tf::RiderDef& pose) {
    const glm::vec2 spine = pose.shoulder - pose.hip;
    const float length = glm::length(spine);
    const glm::vec2 along = spine / length;
    const glm::vec2 chest(along.y, -along.x); // forward of the spine
    const float w = pose.torsoWidth * art.bulk;
    auto p = [&](float t, float s) { return along * (t * length) + chest * (s * w); };
    const std::vector<glm::vec2> outline = {p(-0.08f, -0.45f), p(-0.08f, 0.42f), p(0.55f, 0.58f),
                                            p(1.02f, 0.42f),   p(1.08f, 0.0f),   p(1.02f, -0.48f),
                                            p(0.5f, -0.55f)};
    const float depth = 0.34f * art.bulk;
    mesh.AddPrism(glm::mat4(1.0f), outline, depth, art.suit);
    // After the turn the box's x runs along the spine, so `thick` is measured up the trunk and
    // `grow` across it in torso widths. The outline is about 1.09 widths across at t = 0.62 and
    // 0.91 at t = 0.02, so the factors 1.14 and 1.0 let both bands show outside it.
    auto band = [&](float t, float thick, float grow, Rgba colour) {
        glm::mat4 xf = glm::translate(glm::mat4(1.0f), glm::vec3(along * (t * length), 0));
        xf = glm::rotate(xf, std::atan2(along.y, along.x), glm::vec3(0, 0, 1));
        mesh.AddBox(xf, {thick, w * grow, depth + 0.02f}, colour);
    };
    band(0.02f, 0.09f, 1.0f, art.pants); // belt
    band(0.62f, 0.06f, 1.14f, art.trim); // chest stripe
}

void AddHead(MeshBuilder& mesh, const RiderArt& art, const tf::RiderDef& pose) {
    const glm::vec3 head(pose.head - pose.neck, 0);
    mesh.AddCylinder({0, -0.04f, 0}, head * 0.7f, 0.055f, -1, 6, art.skin);
    mesh.AddSphere(glm::scale(glm::translate(glm::mat4(1.0f), head), glm::vec3(pose.headRadius)), 8, 4,
                   art.skin);
    // The eyes sit toward +x, the way the rider faces, at 0.92 of the radius because the sphere
    // has already curved back from its foremost point at this height and side offset.
    for (float z : {-0.045f, 0.045f})
        mesh.AddBox(glm::translate(glm::mat4(1.0f), head + glm::vec3(pose.headRadius * 0.92f, 0.02f, z)),
                    {0.025f, 0.03f, 0.025f}, {0.08f, 0.08f, 0.1f, 1});
}

// Each mesh starts at its own joint, so the elbow is the end of `upper` and the origin of `lower`.
// The z steps must match RiderBonePivots: 0.19 at the shoulder plus 0.04 gives the elbow's 0.23,
// and 0.03 more the hand's 0.26.
void AddArm(MeshBuilder& upper, MeshBuilder& lower, const RiderArt& art, const tf::RiderDef& pose,
            float side) {
    const float r = pose.armWidth * 0.5f * art.bulk;
    const glm::vec3 elbow(pose.elbow - pose.shoulder, side * (kElbowZ - kShoulderZ));
    upper.AddCapsule({0, 0, 0}, elbow, r * 1.1f, 6, art.suit);
    // The stripe needs a larger radius than the sleeve's 1.1 r, or the sleeve would hide it.
    upper.AddCylinder(elbow * 0.15f, elbow * 0.3f, r * 1.25f, -1, 6, art.trim);
    const glm::vec3 hand(pose.hand - pose.elbow, side * (kHandZ - kElbowZ));
    lower.AddCapsule({0, 0, 0}, hand * 0.82f, r, 6, art.suit);
    // The cuff spans 0.68 to 0.86 of the forearm, so it covers the point at 0.82 where the
    // sleeve's axis ends.
    lower.AddCylinder(hand * 0.68f, hand * 0.86f, r * 1.3f, -1, 6, art.gloves);
    lower.AddBox(glm::translate(glm::mat4(1.0f), hand), glm::vec3(0.085f, 0.085f, 0.075f), art.gloves);
}

void AddLeg(MeshBuilder& upper, MeshBuilder& lower, const RiderArt& art, const tf::RiderDef& pose,
            float side) {
    const float r = pose.legWidth * 0.5f * art.bulk;
    const glm::vec3 knee(pose.knee - pose.hip, side * (kKneeZ - kHipZ));
    upper.AddCapsule({0, 0, 0}, knee, r, 6, art.pants);
    const glm::vec3 foot(pose.foot - pose.knee, side * (kFootZ - kKneeZ));
    lower.AddCapsule({0, 0, 0}, foot * 0.5f, r * 0.9f, 6, art.pants);
    // The boot starts at 0.4, before the trouser leg ends at 0.5, and is slightly thicker, so the
    // joint between them leaves no gap.
    lower.AddCapsule(foot * 0.4f, foot, r * 0.95f, 6, art.boots);
    // Shifted forward so that more of the sole lies ahead of the ankle than behind it.
    lower.AddBox(glm::translate(glm::mat4(1.0f), foot + glm::vec3(0.05f, -0.025f, 0)), {0.22f, 0.07f, 0.1f},
                 art.boots);
}

} // namespace

// The torso and both thighs share the hip in x and y and differ only in z. CelebrationPose also
// takes differences of these pivots to place child joints, so a change here moves the rider in
// both places.
std::array<glm::vec3, tf::kRiderBoneCount> RiderBonePivots(const tf::RiderDef& pose) {
    std::array<glm::vec3, tf::kRiderBoneCount> at{};
    at[Index(RiderBone::Torso)] = {pose.hip, 0};
    at[Index(RiderBone::Head)] = {pose.neck, 0};
    for (bool right : {true, false}) {
        const float s = Side(right);
        at[Index(right ? RiderBone::RightUpperArm : RiderBone::LeftUpperArm)] = {pose.shoulder,
                                                                                 s * kShoulderZ};
        at[Index(right ? RiderBone::RightLowerArm : RiderBone::LeftLowerArm)] = {pose.elbow, s * kElbowZ};
        at[Index(right ? RiderBone::RightUpperLeg : RiderBone::LeftUpperLeg)] = {pose.hip, s * kHipZ};
        at[Index(right ? RiderBone::RightLowerLeg : RiderBone::LeftLowerLeg)] = {pose.knee, s * kKneeZ};
    }
    return at;
}

glm::vec3 RiderHeadCentre(const tf::RiderDef& pose) {
    return {pose.head, 0};
}

std::array<tf::Mesh, tf::kRiderBoneCount> BuildRiderMeshes(const RiderArt& art, const tf::RiderDef& pose) {
    std::array<MeshBuilder, tf::kRiderBoneCount> b;
    AddTorso(b[Index(RiderBone::Torso)], art, pose);
    AddHead(b[Index(RiderBone::Head)], art, pose);
    AddArm(b[Index(RiderBone::RightUpperArm)], b[Index(RiderBone::RightLowerArm)], art, pose, Side(true));
    AddArm(b[Index(RiderBone::LeftUpperArm)], b[Index(RiderBone::LeftLowerArm)], art, pose, Side(false));
    AddLeg(b[Index(RiderBone::RightUpperLeg)], b[Index(RiderBone::RightLowerLeg)], art, pose, Side(true));
    AddLeg(b[Index(RiderBone::LeftUpperLeg)], b[Index(RiderBone::LeftLowerLeg)], art, pose, Side(false));
    // Extras go into the bone's own builder, so a bone still ends up with a single mesh and they
    // move with it.
    for (const RiderExtra& extra : art.extras)
        AddPart(b[Index(extra.bone)], extra.part);
    std::array<tf::Mesh, tf::kRiderBoneCount> meshes;
    for (std::size_t i = 0; i < meshes.size(); ++i)
        meshes[i] = b[i].Take();
    return meshes;
}

RiderParts BuildRider(tf::SceneObject& root, const RiderArt& art, const tf::RiderDef& pose) {
    const auto pivots = RiderBonePivots(pose);
    auto meshes = BuildRiderMeshes(art, pose);
    RiderParts parts;
    // Call once for each bone, since it moves that bone's mesh out of `meshes`, and only after the
    // parent's node exists.
    auto make = [&](RiderBone bone, tf::SceneObject& parent, RiderBone parentBone, bool underRoot) {
        const std::size_t i = Index(bone);
        tf::SceneObject& node = root.engine().CreateObject(std::string(kRiderBoneNames[i]), &parent);
        // Subtracting rig-space pivots gives a local offset only because the nodes are built
        // without rotation. The right elbow's z, for example, is -0.23 - (-0.19) = -0.04 under the
        // upper arm.
        node.transform().localPosition = underRoot ? pivots[i] : pivots[i] - pivots[Index(parentBone)];
        node.AddComponent<tf::MeshRenderer>(std::make_shared<const tf::Mesh>(std::move(meshes[i])),
                                            tf::Material{});
        parts.bones[i] = &node.transform();
        return &node;
    };
    // The parent bone passed here is ignored: under the root the pivot is used as it is.
    tf::SceneObject* torso = make(RiderBone::Torso, root, RiderBone::Torso, true);
    tf::SceneObject* head = make(RiderBone::Head, *torso, RiderBone::Torso, false);
    parts.helmet = &root.engine().CreateObject("Helmet", head);
    parts.helmet->transform().localPosition = RiderHeadCentre(pose) - pivots[Index(RiderBone::Head)];
    const RiderBone limbs[][2] = {{RiderBone::RightUpperArm, RiderBone::RightLowerArm},
                                  {RiderBone::LeftUpperArm, RiderBone::LeftLowerArm},
                                  {RiderBone::RightUpperLeg, RiderBone::RightLowerLeg},
                                  {RiderBone::LeftUpperLeg, RiderBone::LeftLowerLeg}};
    for (const auto& limb : limbs) {
        tf::SceneObject* upper = make(limb[0], *torso, RiderBone::Torso, false);
        make(limb[1], *upper, limb[0], false);
    }
    return parts;
}

} // namespace Pellam
