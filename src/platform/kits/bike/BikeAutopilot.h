#pragma once
/// BikeAutopilot: a simple rider for a BikeRig, set as its input source. It keeps the throttle open
/// up to a cruising speed; in the air it leans to land parallel to the ground below and ahead, on
/// the ground it leans against wheelies and nose-dives beyond a pitch band. It decides once per
/// physics step, when the rig first asks.

#include "kits/bike/BikeInput.h"
#include "physics/PhysicsWorld.h"

#include <cstdint>

namespace tf {

class BikeRig;

struct AutopilotDef {
    float cruiseSpeed = 11.0f;  ///< m/s; the throttle closes above it
    float pitchBand = 20.0f;    ///< degrees the bike may pitch against the ground before leaning
    float airGain = 3.0f;       ///< wanted spin rate (rad/s) per radian of angle error in the air
    float spinDeadband = 0.4f;  ///< rad/s of spin error ignored
    float lookAhead = 0.35f;    ///< seconds of travel ahead where the landing ground is sought
    float groundSearch = 12.0f; ///< metres the ground is sought below
    std::uint32_t groundLayers = PhysicsWorld::kAllLayers;
};

class BikeAutopilot final : public IBikeInput {
public:
    explicit BikeAutopilot(BikeRig& rig, AutopilotDef def = {}) : rig(rig), settings(def) {}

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
    const Choice& Decide();
    Choice Think() const;
    float GroundAngle(glm::vec2 from, float fallback) const;

    BikeRig& rig;
    AutopilotDef settings;
    Choice choice;
    std::uint64_t decidedAt = ~std::uint64_t{0};
};

} // namespace tf
