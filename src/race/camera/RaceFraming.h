#pragma once
/// RaceFraming: where the race camera stands so the bike reads well on any landscape phone. The
/// camera shows `restWidth` metres of track across the screen at a standstill and pulls back with
/// speed and after a moment in the air; the view leads the bike in its direction of travel; every
/// phone shape sees at least `minHeight` metres top to bottom (wide phones pull back instead of
/// cropping the jump). Lead, height and zoom ease on critically damped springs (no overshoot, no
/// jitter at any frame rate). Purely visual: it reads the tracked body and never touches physics.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Pellam {

/// A critically damped spring toward `target` with angular frequency `omega`, integrated exactly
/// for any step (stable however long the frame was).
void SpringToward(float& value, float& speed, float target, float omega, float dt);

class RaceFraming {
public:
    struct Input {
        glm::vec3 body{0.0f};     ///< the tracked body's position (interpolated)
        glm::vec2 velocity{0.0f}; ///< its recent mean velocity
        bool airborne = false;    ///< both wheels off the ground
        float aspect = 16.0f / 9.0f;
        float dt = 1.0f / 60.0f;
    };

    float fieldOfView = 55.0f; ///< the camera's vertical angle, degrees
    float restWidth = 10.5f;   ///< metres across the screen at a standstill
    float speedWidth = 5.5f;   ///< extra metres at `topSpeed` and above
    float topSpeed = 14.0f;    ///< m/s
    float airWidth = 3.5f;     ///< extra metres once airborne for `airFullAfter` seconds
    float airFrom = 0.15f;     ///< seconds in the air before the view starts to widen
    float airFullAfter = 0.9f; ///< seconds in the air to the full extra width
    float minHeight = 5.6f;    ///< metres top to bottom, at least
    float maxWidth = 24.0f;    ///< metres across, at most
    float leadSeconds = 0.45f; ///< the view leads by this much travel
    float maxLead = 0.22f;     ///< lead at most this fraction of the visible width
    float lift = -0.35f;       ///< the view centre sits this far above the body (below: the thumbs'
                               ///< controls cover the bottom of the screen)
    float maxBelow = 0.12f;    ///< the body stays at most this fraction of the height below centre
    float maxAbove = 0.30f;    ///< and at most this much above it
    float leadOmega = 3.0f;    ///< spring rates (1/s): lead, height, zoom
    float heightOmega = 6.0f;
    float zoomOmega = 2.5f;

    /// Width of track the camera aims to show at `speed` after `airTime` seconds airborne (before
    /// the phone-shape limits).
    float TargetWidth(float speed, float airTime) const;
    /// `width` limited to the maximum and widened until the view is at least `minHeight` tall.
    float ClampedWidth(float width, float aspect) const;
    /// Camera distance in front of the track that shows `width` metres across at `aspect`.
    float DistanceFor(float width, float aspect) const;
    /// The lead the view aims for at `velocity`, limited to `maxLead` of `width`.
    glm::vec2 TargetLead(glm::vec2 velocity, float width) const;

    /// One camera step: the camera position (it looks along +z at the track).
    glm::vec3 Step(const Input& input);
    /// The next step starts afresh at its target (a new bike, a respawn).
    void Reset() { started = false; }
    /// A small kick of the zoom toward the bike (a flip): it springs back on its own.
    void Kick(float metresPerSecond = 7.0f) { zoomSpeed -= metresPerSecond; }

    float Width() const { return width; }
    glm::vec2 Lead() const { return lead; }
    float AirTime() const { return airTime; }

private:
    bool started = false;
    float airTime = 0;
    float width = 0, zoomSpeed = 0;
    glm::vec2 lead{0.0f}, leadSpeed{0.0f};
    float height = 0, heightSpeed = 0; ///< the view centre's y
};

} // namespace Pellam
