#pragma once
/// FinishPose: on a drawn bike, the rider celebrates once the race is won (RiderCelebration),
/// blended in over kBlendSeconds and out again the same way when the finish is no longer shown:
/// the in-race screen gave way to the complete screen, the rider came off, or another bike is the
/// race's. It moves the rider model's bone nodes after the rig has posed them for the frame, and
/// never a body, so the physics, replays and ghosts run exactly as without it. Add it to the bike
/// template's root after the rig (its LateUpdate must follow the rig's RiderBones).

#include "engine/Component.h"

namespace Pellam {

class FinishPose : public tf::Component {
public:
    static constexpr float kBlendSeconds = 0.3f;

    /// How much of the celebration shows, 0..1 (eased).
    float Weight() const;

protected:
    void LateUpdate() override;

private:
    bool Wanted() const;

    float blend = 0;   ///< 0..1, linear in time
    float seconds = 0; ///< since the celebration began
};

} // namespace Pellam
