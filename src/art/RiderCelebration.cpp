#include "art/RiderCelebration.h"

#include "art/RiderBuilder.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

namespace Pellam {
namespace {

using tf::RiderBone;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kChestUp = 18.0f * kPi / 180.0f;  ///< the torso rocks back about the hip
constexpr float kHeadUp = 12.0f * kPi / 180.0f;   ///< and the head lifts a little more
constexpr float kHeadTurn = 50.0f * kPi / 180.0f; ///< about its own up axis, toward the camera (-z)
// The raised arm's directions against the torso's own forward axis: the upper arm forward and up,
// the forearm nearly straight up, so the fist stands clear in front of the helmet.
constexpr float kUpperArmAim = 32.0f * kPi / 180.0f;
constexpr float kForearmAim = 72.0f * kPi / 180.0f;
constexpr float kPumpAngle = 10.0f * kPi / 180.0f;
constexpr float kPumpHz = 1.8f;
constexpr float kKneeRest = 0.8f;   ///< of the way from hip to knee, where the far hand rests
constexpr float kElbowBend = -1.0f; ///< the resting arm's elbow bends back (clockwise of shoulder-hand)

/// Parents before children, as the hierarchy nests them.
constexpr RiderBone kOrder[] = {RiderBone::Torso,         RiderBone::Head,          RiderBone::RightUpperArm,
                                RiderBone::RightLowerArm, RiderBone::LeftUpperArm,  RiderBone::LeftLowerArm,
                                RiderBone::RightUpperLeg, RiderBone::RightLowerLeg, RiderBone::LeftUpperLeg,
                                RiderBone::LeftLowerLeg};

std::size_t At(RiderBone bone) {
    return static_cast<std::size_t>(bone);
}

glm::quat TurnZ(float angle) {
    return glm::angleAxis(angle, glm::vec3(0, 0, 1));
}

float AngleOf(glm::vec2 v) {
    return std::atan2(v.y, v.x);
}

/// The screen-plane angle a bone's rest vector `local` points at under `rotation`.
float AngleOf(const glm::quat& rotation, glm::vec2 local) {
    return AngleOf(glm::vec2(rotation * glm::vec3(local, 0)));
}

/// Turns `rotation` about the screen's z so that `local` points at `angle`.
glm::quat Aimed(const glm::quat& rotation, glm::vec2 local, float angle) {
    return TurnZ(angle - AngleOf(rotation, local)) * rotation;
}

struct Limb {
    glm::vec2 upper; ///< shoulder (or hip) to elbow, at rest
    glm::vec2 lower; ///< elbow to hand
};

/// Where the elbow goes so that the hand reaches `hand` from `shoulder`, bent to the side of `bend`
/// (+1: counter-clockwise of the shoulder-hand line). An out-of-reach hand gets a straight arm.
glm::vec2 ElbowFor(glm::vec2 shoulder, glm::vec2 hand, const Limb& limb, float bend) {
    const float a = glm::length(limb.upper), b = glm::length(limb.lower);
    const glm::vec2 toHand = hand - shoulder;
    const float d = std::clamp(glm::length(toHand), std::abs(a - b) + 1e-4f, a + b - 1e-4f);
    const float cosAt = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
    const float angle = AngleOf(toHand) + bend * std::acos(cosAt);
    return shoulder + a * glm::vec2(std::cos(angle), std::sin(angle));
}

} // namespace

RiderBonePoses CelebrationPose(const RiderBonePoses& riding, float seconds, const tf::RiderDef& model) {
    const auto pivots = RiderBonePivots(model);
    const Limb arm{model.elbow - model.shoulder, model.hand - model.elbow};
    RiderBonePoses out = riding; // hips and legs stay on the seat and the pegs
    auto child = [&](RiderBone bone, RiderBone parent) {
        const BonePose& p = out[At(parent)];
        return p.position + p.rotation * (pivots[At(bone)] - pivots[At(parent)]);
    };

    BonePose& torso = out[At(RiderBone::Torso)];
    torso.rotation = TurnZ(kChestUp) * torso.rotation;
    const float forward = AngleOf(torso.rotation, {1, 0});

    BonePose& head = out[At(RiderBone::Head)];
    head.position = child(RiderBone::Head, RiderBone::Torso);
    head.rotation = TurnZ(kChestUp + kHeadUp) * riding[At(RiderBone::Head)].rotation *
                    glm::angleAxis(kHeadTurn, glm::vec3(0, 1, 0));

    const float pump = kPumpAngle * std::sin(2 * kPi * kPumpHz * seconds);
    BonePose& raised = out[At(RiderBone::RightUpperArm)];
    raised.position = child(RiderBone::RightUpperArm, RiderBone::Torso);
    raised.rotation = Aimed(raised.rotation, arm.upper, forward + kUpperArmAim + 0.4f * pump);
    BonePose& fist = out[At(RiderBone::RightLowerArm)];
    fist.position = child(RiderBone::RightLowerArm, RiderBone::RightUpperArm);
    fist.rotation = Aimed(fist.rotation, arm.lower, forward + kForearmAim + pump);

    // The far hand lets go of its grip (the arm is straight there, and the shoulder moved back) and
    // rests on its knee, where the ragdoll holds the leg.
    const BonePose& thigh = riding[At(RiderBone::LeftUpperLeg)];
    const glm::vec2 onKnee =
        glm::mix(model.hip, model.knee, kKneeRest) + glm::vec2(0, 0.5f * (model.legWidth + model.armWidth));
    const glm::vec2 rest =
        glm::vec2(thigh.position) +
        glm::vec2(thigh.rotation * glm::vec3(onKnee - glm::vec2(pivots[At(RiderBone::LeftUpperLeg)]), 0));
    BonePose& upper = out[At(RiderBone::LeftUpperArm)];
    upper.position = child(RiderBone::LeftUpperArm, RiderBone::Torso);
    const glm::vec2 elbow = ElbowFor(glm::vec2(upper.position), rest, arm, kElbowBend);
    upper.rotation = Aimed(upper.rotation, arm.upper, AngleOf(elbow - glm::vec2(upper.position)));
    BonePose& lower = out[At(RiderBone::LeftLowerArm)];
    lower.position = child(RiderBone::LeftLowerArm, RiderBone::LeftUpperArm);
    lower.rotation = Aimed(lower.rotation, arm.lower, AngleOf(rest - glm::vec2(lower.position)));
    return out;
}

void PoseRiderCelebration(const RiderBoneNodes& bones, float weight, float seconds,
                          const tf::RiderDef& model) {
    if (weight <= 0) return;
    RiderBonePoses riding;
    for (std::size_t i = 0; i < bones.size(); ++i)
        riding[i] = {bones[i]->position(), bones[i]->rotation()};
    const RiderBonePoses target = CelebrationPose(riding, seconds, model);
    const float w = std::min(weight, 1.0f);
    // Every node is set in world space, parents first: a parent's move would otherwise carry its
    // children (the legs hang under the torso) away from where the ragdoll put them.
    for (RiderBone bone : kOrder) {
        const std::size_t i = At(bone);
        bones[i]->SetPosition(glm::mix(riding[i].position, target[i].position, w));
        bones[i]->SetRotation(glm::slerp(riding[i].rotation, target[i].rotation, w));
    }
}

} // namespace Pellam
