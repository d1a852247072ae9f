#pragma once
/// BikeRigDef: the build of a trial bike and its rider, in rig space (metres, the bike facing +x,
/// y up, the ground under the wheels at y = 0 with the springs unloaded). Masses in kg, torques in
/// N·m, speeds in m/s, lean rates in rad/s. Jointed masses stay within about 10:1 of each other,
/// which Box2D's solver needs to keep joints tight.

#include <array>
#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

namespace tf {

/// The ten rider bones, in the order the rider models list them.
enum class RiderBone {
    Head,
    Torso,
    RightUpperArm,
    RightLowerArm,
    RightUpperLeg,
    RightLowerLeg,
    LeftUpperArm,
    LeftLowerArm,
    LeftUpperLeg,
    LeftLowerLeg
};
inline constexpr std::size_t kRiderBoneCount = 10;

struct WheelDef {
    glm::vec2 position{0.0f};
    float radius = 0.32f;
    float mass = 6.0f;
    float friction = 1.3f;
    glm::vec2 axis{0.0f, 1.0f}; ///< direction the wheel travels when the spring compresses
};

struct BikeDef {
    std::vector<glm::vec2> chassisShape = {{-0.62f, 0.45f}, {0.45f, 0.42f},  {0.66f, 0.72f},
                                           {0.52f, 0.98f},  {-0.15f, 0.88f}, {-0.72f, 0.78f}};
    float chassisMass = 30.0f;
    float chassisFriction = 0.5f;
    WheelDef frontWheel{{0.70f, 0.32f}, 0.32f, 6.0f, 1.3f, {-0.33f, 0.94f}};
    WheelDef backWheel{{-0.68f, 0.32f}, 0.32f, 6.0f, 1.3f, {0.0f, 1.0f}};
    float suspensionFrequency = 3.0f; ///< Hz of the mass each wheel carries: k = m(2πf)²
    float suspensionDampingRatio = 0.7f;
    float suspensionCompression = 0.14f; ///< bump stop: how far a wheel rises from its unloaded rest
    float suspensionExtension = 0.05f;   ///< and how far it drops
    float maxSpeed = 14.0f;
    float motorTorque = 190.0f;      ///< back wheel, at throttle
    float engineBrakeTorque = 5.0f;  ///< back wheel, rolling without throttle
    float brakeTorque = 160.0f;      ///< each wheel, at the brake
    float holdTorque = 400.0f;       ///< each wheel, while the braking flag is set
    float leanRateGround = 3.0f;     ///< spin rate the lean steers toward with a wheel down
    float leanRateAir = 6.5f;        ///< and in the air
    float leanTorqueGround = 260.0f; ///< cap of the lean torque with a wheel down
    float leanTorqueAir = 800.0f;    ///< and in the air
    bool bulletWheels = true;        ///< continuous collision with moving bodies (bridge planks)
    bool interpolate = true;         ///< smooth motion between physics steps
    /// The bike asks the world for fine physics steps except while it rolls calmly: both wheels down
    /// for `calmSteps` fixed steps in a row and turning slower than `calmTurn`. Take-offs, landings
    /// and bumps get the fine steps from the moment a wheel leaves the ground.
    int calmSteps = 3;
    float calmTurn = 1.5f; ///< rad/s
};

struct RiderDef {
    glm::vec2 hip{-0.22f, 1.00f};
    glm::vec2 shoulder{0.10f, 1.52f};
    glm::vec2 neck{0.16f, 1.60f};
    glm::vec2 head{0.20f, 1.74f};
    glm::vec2 elbow{0.33f, 1.30f};
    glm::vec2 hand{0.50f, 1.06f};
    glm::vec2 knee{0.20f, 0.98f};
    glm::vec2 foot{0.02f, 0.58f};
    float headRadius = 0.12f;
    float torsoWidth = 0.26f;
    float armWidth = 0.10f;
    float legWidth = 0.14f;
    float headMass = 4.0f;
    float torsoMass = 20.0f;
    float upperArmMass = 3.0f;
    float lowerArmMass = 3.0f;
    float upperLegMass = 6.0f;
    float lowerLegMass = 4.0f;
    float seatLean = 20.0f;     ///< degrees the torso may rock on the seat either way
    float leanPose = 12.0f;     ///< degrees the torso leans into a lean input
    float muscle = 1.0f;        ///< scales the torques that hold the seated pose
    float limpMuscle = 0.08f;   ///< share of those torques left once the rider is thrown off
    float sensorMargin = 0.03f; ///< head and torso triggers reach this far past the bones
    float friction = 0.6f;
};

struct BikeRigDef {
    BikeDef bike;
    RiderDef rider;
    bool withRider = true;
};

} // namespace tf
