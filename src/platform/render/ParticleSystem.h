#pragma once
// ParticleSystem: camera-facing quads emitted from the object's position, simulated every Update
// (scaled or unscaled time) and drawn unlit and alpha blended. Emission follows the object's up
// axis (+y) inside a cone. Deterministic for a given seed and sequence of time steps.

#include "render/Renderable.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tf {

struct ParticleBurst {
    float time = 0; ///< seconds into each cycle
    int count = 10;
};

struct ParticleSystemDef {
    int maxParticles = 200;
    float duration = 1.0f; ///< seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    bool unscaledTime = false;
    bool worldSpace = true; ///< false: particles move with the object

    float rateOverTime = 10.0f; ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;

    glm::vec2 lifetime{1.0f, 1.0f}; ///< min, max seconds
    glm::vec2 startSpeed{1.0f, 2.0f};
    glm::vec2 startSize{0.1f, 0.2f};
    float endSizeFactor = 1.0f;            ///< size at the end of life relative to the start
    float stretch = 1.0f;                  ///< quad width over height (streaks); the size is the height
    glm::vec2 startRotation{0.0f, 0.0f};   ///< degrees
    glm::vec2 angularVelocity{0.0f, 0.0f}; ///< degrees per second
    std::vector<glm::vec4> startColors{{1, 1, 1, 1}}; ///< each particle picks one at random
    float fadeOutFraction = 0.3f;                     ///< alpha falls to 0 over this last part of life

    glm::vec3 acceleration{0.0f, 0.0f, 0.0f}; ///< world units per second squared (gravity)
    float drag = 0.0f;                        ///< fraction of velocity lost per second
    float coneAngle = 25.0f;                  ///< degrees from the up axis
    float shapeRadius = 0.0f;                 ///< particles start within this sphere

    /// Particles leave their path for this world point over the last part of life and reach it as
    /// they die (coins flying to a counter).
    std::optional<glm::vec3> attractor;
    float attractFrom = 0.5f; ///< fraction of life where homing starts

    std::shared_ptr<const ImageData> texture; ///< nullptr: plain squares
    std::uint32_t seed = 1;
};

struct Particle {
    glm::vec3 position{0.0f}; ///< world (or local) position on its free path
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.1f;
    float rotation = 0;        ///< degrees
    float angularVelocity = 0; ///< degrees per second
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Renderable {
public:
    explicit ParticleSystem(ParticleSystemDef def = {});

    const ParticleSystemDef& def() const { return settings; }
    /// Replaces the settings; live particles keep going, the random sequence restarts.
    void SetDef(ParticleSystemDef def);

    void Play();
    /// Stops emitting; live particles finish their life unless `clear`.
    void Stop(bool clear = false);
    void Clear() { live.clear(); }
    /// Emits `count` particles now (capped at maxParticles).
    void Emit(int count);
    bool isPlaying() const { return playing; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing || !live.empty(); }

    /// Advances emission and particles by `dt` seconds; Update calls it with the frame's delta.
    void Simulate(float dt);
    std::span<const Particle> particles() const { return live; }
    /// Where a particle is drawn (its path bent towards the attractor), in world space.
    glm::vec3 DrawPosition(const Particle& particle) const;

    void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float Random01();
    float Range(glm::vec2 range) { return range.x + (range.y - range.x) * Random01(); }
    void Spawn();
    void EmitDue(float from, float to);

    ParticleSystemDef settings;
    std::vector<Particle> live;
    std::uint64_t rng = 1;
    bool playing = false;
    float cycleTime = 0;
    float rateCarry = 0;
    std::shared_ptr<Mesh> quads = std::make_shared<Mesh>();
    Material material;
};

} // namespace tf
