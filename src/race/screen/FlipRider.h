#pragma once
/// FlipRider: the headless player. It rides with the kit's autopilot and, like a player after gold,
/// throws a back flip when a jump leaves enough air time: airborne, with the landing (where its throw
/// meets the ground) further off than a full turn needs, it leans back until the bike has turned
/// nearly once round, then hands the landing back to the autopilot. One decision per physics step.

#include "kits/bike/BikeAutopilot.h"
#include "kits/bike/BikeInput.h"

#include <cstdint>
#include <memory>

namespace tf {
class BikeRig;
}

namespace Pellam {

struct FlipRiderDef {
    /// Seconds to the landing needed to start a flip: a full turn and a moment to settle the landing.
    float minAirTime = 1.3f;
    float turnLeft = 0.7f;    ///< radians short of a full turn at which the flip lets go
    float settleTime = 0.15f; ///< seconds in the air before a flip is considered
    std::uint32_t groundLayers = tf::PhysicsWorld::kAllLayers;
};

class FlipRider final : public tf::IBikeInput {
public:
    explicit FlipRider(tf::BikeRig& rig, FlipRiderDef def = {}, tf::AutopilotDef autopilot = {});

    bool IsSpeedUpPressed() override;
    bool IsBrakePressed() override;
    bool IsRotateCWPressed() override;
    bool IsRotateCCWPressed() override;

    int FlipsStarted() const { return started; }

private:
    void Decide();
    float TimeToLand() const;

    tf::BikeRig& rig;
    FlipRiderDef settings;
    tf::BikeAutopilot autopilot;
    std::uint64_t decidedAt = ~std::uint64_t{0};
    float airborne = 0; ///< seconds since both wheels left the ground
    bool flipping = false;
    bool flippedThisJump = false;
    float lastAngle = 0;
    float turned = 0; ///< radians turned since the flip began
    int started = 0;
};

/// The race's autopilot: a FlipRider that knows the level's ground layer.
std::unique_ptr<tf::IBikeInput> MakeRaceAutopilot(tf::BikeRig& rig);

} // namespace Pellam
