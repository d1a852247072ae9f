#pragma once
// PropertyAnimator: plays keyframed tracks on its object, relative to the pose it had when the clip
// started (offsets add to the position, factors multiply the scale, angles turn the rotation), so
// pulses and turns sit on top of wherever the object is. Alpha sets the colour alpha of the
// object's SpriteRenderer or MeshRenderer.

#include "engine/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace tf {

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ, ///< world units added to the local position
    Scale,     ///< factor on all axes
    ScaleX,
    ScaleY,
    ScaleZ, ///< factor on one axis
    RotationX,
    RotationY,
    RotationZ, ///< degrees turned about the local axis
    Alpha,     ///< 0..1, replaces the renderer colour's alpha
};

enum class WrapMode { Once, Loop, PingPong };

struct Keyframe {
    float time = 0; ///< seconds
    float value = 0;
};

/// Keys sorted by time; values between keys follow a smooth (ease in-out) curve when `smooth`.
struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<Keyframe> keys;
    bool smooth = true;

    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    WrapMode wrap = WrapMode::Loop;

    float Length() const;

    /// Scale from 1 up to `peak` and back in `period` seconds, repeating.
    static AnimationClip Pulse(float peak = 1.1f, float period = 1.0f);
    /// A steady turn about one local axis at `degreesPerSecond`, repeating (seamless every 360°).
    static AnimationClip Turn(AnimatedProperty axis = AnimatedProperty::RotationY,
                              float degreesPerSecond = 90.0f);
};

class PropertyAnimator : public Component {
public:
    PropertyAnimator() = default;
    explicit PropertyAnimator(AnimationClip clip, bool playOnStart = true)
        : clip(std::move(clip)), playOnStart(playOnStart) {}

    AnimationClip clip;
    bool playOnStart = true;
    bool unscaledTime = false;
    float speed = 1.0f;

    /// Captures the current pose as the base and plays from the start.
    void Play();
    /// Stops and puts the base pose back.
    void Stop();
    bool isPlaying() const { return playing; }
    float clipTime() const { return elapsed; }
    /// Applies the clip at `seconds` (wrapped) on the captured base pose.
    void Sample(float seconds);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float WrappedTime(float seconds) const;
    void ApplyAlpha(float alpha);

    bool playing = false;
    float elapsed = 0;
    glm::vec3 basePosition{0.0f};
    glm::quat baseRotation{1, 0, 0, 0};
    glm::vec3 baseScale{1.0f};
};

} // namespace tf
