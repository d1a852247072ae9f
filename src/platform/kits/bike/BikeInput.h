#pragma once
/// IBikeInput: what a BikeRig asks its input source once every physics step while its user input is
/// on: the in-race screen's touch controls, the keyboard, or the autopilot. Rotating clockwise
/// pitches the nose down (lean forward); counter-clockwise lifts it (lean back, wheelie, back flip).

namespace tf {

class IBikeInput {
public:
    virtual ~IBikeInput() = default;
    virtual bool IsSpeedUpPressed() = 0;
    virtual bool IsBrakePressed() = 0;
    virtual bool IsRotateCWPressed() = 0;
    virtual bool IsRotateCCWPressed() = 0;
};

} // namespace tf
