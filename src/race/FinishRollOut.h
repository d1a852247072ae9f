#pragma once
/// FinishRollOut: the bike's input from the finish line on. On the ground it holds the ordinary
/// brake (never the parking hold, which throws a fast bike over its front wheel); in the air it
/// leans the bike level so it lands on its wheels. The rig must outlive its use as the source.

#include "kits/bike/BikeInput.h"
#include "kits/bike/BikeRig.h"

namespace Pellam {

class FinishRollOut final : public tf::IBikeInput {
public:
    /// The lean that counts as level, as the x of the bike's up direction.
    static constexpr float kLevelTolerance = 0.1f;

    explicit FinishRollOut(const tf::BikeRig& rig) : rig(rig) {}

    bool IsSpeedUpPressed() override { return false; }
    bool IsBrakePressed() override { return Grounded(); }
    // Clockwise pitches the nose down: wanted when the bike's up leans back (toward -x).
    bool IsRotateCWPressed() override { return !Grounded() && rig.Up().x < -kLevelTolerance; }
    bool IsRotateCCWPressed() override { return !Grounded() && rig.Up().x > kLevelTolerance; }

private:
    bool Grounded() const { return rig.IsFrontGrounded() || rig.IsBackGrounded(); }
    const tf::BikeRig& rig;
};

} // namespace Pellam
