#pragma once
/// BikeControls: the four bike controls (and going back) read from the keyboard and the gamepad for
/// this frame. The in-race screen combines them with its touch controls.
///   throttle      Up, W, right trigger, gamepad A
///   brake         Down, S, left trigger, gamepad X
///   lean back     Left, A, stick or d-pad left   (counter-clockwise when riding to the right)
///   lean forward  Right, D, stick or d-pad right (clockwise)
///   back          Esc, the phone's back key, gamepad B or Start (went down this frame)

namespace tf {

class Input;

class BikeControls {
public:
    static constexpr float kTriggerThreshold = 0.25f;
    static constexpr float kStickThreshold = 0.5f;

    explicit BikeControls(const Input& input) : input(input) {}

    bool Throttle() const;
    bool Brake() const;
    bool LeanBack() const;
    bool LeanForward() const;
    bool BackPressed() const;

private:
    const Input& input;
};

} // namespace tf
