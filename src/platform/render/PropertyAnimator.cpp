/*
 * Turns keyframes into a pose layered over a captured one. Play stores the local transform as the
 * base, Update advances the clock, and Sample wraps the time, evaluates the tracks and writes base
 * plus result to the transform. Because Sample starts from the stored base and not the current
 * transform, frames do not pile up; Play must therefore run before Sample means anything. Stop
 * writes the base back.
 */
#include "render/PropertyAnimator.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "render/MeshRenderer.h"
#include "render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace tf {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two early returns guarantee that a key lies on either side, so next - 1 is valid. Keys
    // must be sorted for this search.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float k = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
    // Flattens both ends: k = 0.25 becomes 0.15625, while 0.5 stays 0.5.
    if (smooth) k = k * k * (3.0f - 2.0f * k);
    return a.value + (b.value - a.value) * k;
}

float AnimationClip::Length() const {
    float length = 0;
    for (const AnimationTrack& track : tracks)
        if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
    return length;
}

AnimationClip AnimationClip::Pulse(float peak, float period) {
    const float half = std::max(period, 1e-3f) * 0.5f;
    return {
        "Pulse", {{AnimatedProperty::Scale, {{0, 1}, {half, peak}, {2 * half, 1}}, true}}, WrapMode::Loop};
}

AnimationClip AnimationClip::Turn(AnimatedProperty axis, float degreesPerSecond) {
    // At -90 degrees per second this gives 4 seconds and an end key of -360, the same orientation
    // as 0, so the loop has no jump. The floor avoids dividing by zero.
    const float seconds = 360.0f / std::max(std::abs(degreesPerSecond), 1e-3f);
    const float sign = degreesPerSecond < 0 ? -1.0f : 1.0f;
    return {"Turn", {{axis, {{0, 0}, {seconds, 360.0f * sign}}, false}}, WrapMode::Loop};
}

void PropertyAnimator::Start() {
    if (playOnStart) Play();
}

void PropertyAnimator::Play() {
    const Transform& t = transform();
    basePosition = t.localPosition;
    baseRotation = t.localRotation;
    baseScale = t.localScale;
    elapsed = 0;
    playing = true;
    // Must follow the captures above, since it overwrites the transform they read.
    Sample(0);
}

void PropertyAnimator::Stop() {
    // Before the first Play there is no captured base to restore, and a Once clip that ran out
    // keeps its final pose.
    if (!playing) return;
    playing = false;
    Transform& t = transform();
    t.localPosition = basePosition;
    t.localRotation = baseRotation;
    t.localScale = baseScale;
}

void PropertyAnimator::OnDisable() {
    Stop();
}

void PropertyAnimator::Update() {
    if (!playing) return;
    const Time& t = time();
    elapsed += (unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed;
    // Sampling before the end check lets a Once clip land exactly on its last keys, since the time
    // is clamped to the length.
    Sample(elapsed);
    if (clip.wrap == WrapMode::Once && elapsed >= clip.Length()) playing = false;
}

float PropertyAnimator::WrappedTime(float seconds) const {
    const float length = clip.Length();
    if (length <= 0) return 0;
    switch (clip.wrap) {
    case WrapMode::Once:
        return std::clamp(seconds, 0.0f, length);
    case WrapMode::Loop:
        // Floor also wraps negative time, as a negative speed gives: -0.5 in a clip of length 2
        // becomes 1.5.
        return seconds - length * std::floor(seconds / length);
    case WrapMode::PingPong: {
        // One period is there and back: with length 2, second 3 has phase 3 and plays at 1.
        const float phase = seconds - 2 * length * std::floor(seconds / (2 * length));
        return phase <= length ? phase : 2 * length - phase;
    }
    }
    return 0;
}

void PropertyAnimator::Sample(float seconds) {
    const float at = WrappedTime(seconds);
    glm::vec3 offset{0.0f};
    glm::vec3 factor{1.0f};
    glm::quat turn{1, 0, 0, 0};
    // Tracks on the same property combine by adding, multiplying or turning. Rotations multiply in
    // track order, so reordering tracks on different axes can change the pose; for Alpha the last
    // track wins.
    for (const AnimationTrack& track : clip.tracks) {
        const float v = track.Evaluate(at);
        switch (track.property) {
        case AnimatedProperty::PositionX:
            offset.x += v;
            break;
        case AnimatedProperty::PositionY:
            offset.y += v;
            break;
        case AnimatedProperty::PositionZ:
            offset.z += v;
            break;
        case AnimatedProperty::Scale:
            factor *= v;
            break;
        case AnimatedProperty::ScaleX:
            factor.x *= v;
            break;
        case AnimatedProperty::ScaleY:
            factor.y *= v;
            break;
        case AnimatedProperty::ScaleZ:
            factor.z *= v;
            break;
        case AnimatedProperty::RotationX:
            turn = turn * glm::angleAxis(glm::radians(v), glm::vec3(1, 0, 0));
            break;
        case AnimatedProperty::RotationY:
            turn = turn * glm::angleAxis(glm::radians(v), glm::vec3(0, 1, 0));
            break;
        case AnimatedProperty::RotationZ:
            turn = turn * glm::angleAxis(glm::radians(v), glm::vec3(0, 0, 1));
            break;
        case AnimatedProperty::Alpha:
            ApplyAlpha(v);
            break;
        }
    }
    Transform& t = transform();
    t.localPosition = basePosition + offset;
    t.localRotation = baseRotation * turn;
    t.localScale = baseScale * factor;
}

// Writes to both renderers if the object has both, and does nothing if it has neither.
void PropertyAnimator::ApplyAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->color.a = alpha;
    if (auto* mesh = gameObject().GetComponent<MeshRenderer>()) mesh->material.color.a = alpha;
}

} // namespace tf
