#pragma once
/// BikeAutopilot: a rider for a BikeRig, set as its input source, that rides like a careful player.
/// It reads the ground ahead (a GroundProfile of `groundLayers`, which must be the static ground)
/// and picks its speed from it: momentum for climbs and for gaps a throw can clear, cruising speed
/// elsewhere (drops land softly at it, ditches too wide to jump are ridden through at it). On the
/// ground it keeps the bike's pitch against the surface its wheels touch: it closes the throttle
/// as soon as a wheelie starts to run away and lifts the front before a step or a steep face. In
/// the air it leans to land parallel to the ground below and ahead. It decides once per physics
/// step, when the rig first asks.

#include "kits/bike/BikeInput.h"
#include "kits/bike/GroundProfile.h"
#include "physics/PhysicsWorld.h"

#include <cstdint>
#include <optional>

namespace tf {

class BikeRig;

struct AutopilotDef {
    float cruiseSpeed = 11.0f;  ///< m/s on open ground
    float wheelieLimit = 6.0f;  ///< degrees nose-up, front wheel in the air, where the throttle closes
    float reactTime = 0.2f;     ///< seconds of spin counted ahead when judging the pitch
    float pitchBand = 12.0f;    ///< degrees past the wanted pitch where the rider leans against it
    float liftPitch = 16.0f;    ///< degrees the front is lifted to before a step or steep face
    float liftTime = 0.35f;     ///< seconds ahead of such a face at which the lift starts
    float faceSlope = 25.0f;    ///< degrees steeper than the ground ridden that make a face
    float airGain = 3.0f;       ///< wanted spin rate (rad/s) per radian of angle error in the air
    float spinDeadband = 0.4f;  ///< rad/s of spin error ignored
    float lookAhead = 0.35f;    ///< seconds of travel ahead where the landing ground is sought
    float groundSearch = 12.0f; ///< metres the ground is sought below
    float readAhead = 1.6f;     ///< seconds of travel ahead the track is read for the speed
    float minReadAhead = 12.0f; ///< metres, at least
    float momentumRise = 1.5f;  ///< metres of climb ahead that call for momentum
    float gapDepth = 1.0f;      ///< metres below the rider that make a dip a gap or a ditch
    float climbMargin = 1.25f;  ///< times the speed that would just carry the bike up a climb
    std::uint32_t groundLayers = PhysicsWorld::kAllLayers;
};

class BikeAutopilot final : public IBikeInput {
public:
    explicit BikeAutopilot(BikeRig& rig, AutopilotDef def = {});

    bool IsSpeedUpPressed() override { return Decide().throttle; }
    bool IsBrakePressed() override { return Decide().brake; }
    bool IsRotateCWPressed() override { return Decide().lean < 0; }
    bool IsRotateCCWPressed() override { return Decide().lean > 0; }

private:
    struct Choice {
        bool throttle = false;
        bool brake = false;
        int lean = 0; ///< +1 back (counter-clockwise), -1 forward
    };
    /// What the track ahead asks for.
    struct Plan {
        float speed = 0;   ///< m/s wanted
        bool lift = false; ///< lift the front now
    };
    const Choice& Decide();
    Choice Think();
    Choice Fly() const;
    Plan Read();
    float GroundAngle(glm::vec2 from, float fallback) const;

    BikeRig& rig;
    AutopilotDef settings;
    std::optional<GroundProfile> profile;
    Choice choice;
    std::uint64_t decidedAt = ~std::uint64_t{0};
};

} // namespace tf
