/*
 * Runs particles from birth to billboard. Simulate ages and moves the live list, removes the
 * expired, then steps through the emission cycle, where EmitDue turns bursts and rate into Emit
 * calls and Spawn draws the random start values. CollectDraws later rebuilds one quad mesh from
 * that list for the given camera. Spawning consumes a shared random state, so changing the number
 * or order of draws in Spawn changes the effect a seed produces.
 */
#include "render/ParticleSystem.h"

#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tf {

ParticleSystem::ParticleSystem(ParticleSystemDef def) {
    SetDef(std::move(def));
}

void ParticleSystem::SetDef(ParticleSystemDef def) {
    settings = std::move(def);
    settings.maxParticles = std::max(settings.maxParticles, 0);
    // With a zero duration, Simulate would take zero-length steps and a looping system would never
    // leave its loop.
    settings.duration = std::max(settings.duration, 1e-3f);
    if (settings.startColors.empty()) settings.startColors.emplace_back(1.0f);
    rng = (static_cast<std::uint64_t>(settings.seed) * 0x9E3779B97F4A7C15ull) |
          1u; // xorshift needs a non-zero state
    material.texture = settings.texture;
    material.lit = false;
    material.transparent = true;
    material.cull = CullMode::None;
}

void ParticleSystem::Awake() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (playing) return;
    playing = true;
    cycleTime = 0;
    rateCarry = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Update() {
    const Time& t = time();
    Simulate(settings.unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// Keeps the top 24 bits of the product, which a float holds exactly, so results can be 0 but stay
// below 1.
float ParticleSystem::Random01() {
    rng ^= rng >> 12;
    rng ^= rng << 25;
    rng ^= rng >> 27;
    return static_cast<float>((rng * 2685821657736338717ull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
    Particle p;
    // A direction inside the cone around +y, uniform in angle around the axis.
    const float tilt = glm::radians(settings.coneAngle) * Random01();
    const float around = glm::two_pi<float>() * Random01();
    glm::vec3 direction{std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
    glm::vec3 offset = (glm::vec3(Random01(), Random01(), Random01()) * 2.0f - 1.0f) * settings.shapeRadius;
    // World-space particles take the object's pose once, here, so later movement leaves them
    // behind; local ones are transformed when drawn.
    if (settings.worldSpace) {
        direction = transform().TransformDirection(direction);
        offset = transform().position() + offset;
    }
    p.position = offset;
    p.velocity = glm::normalize(direction) * Range(settings.startSpeed);
    p.lifetime = std::max(Range(settings.lifetime), 1e-3f);
    p.size = Range(settings.startSize);
    p.rotation = Range(settings.startRotation);
    p.angularVelocity = Range(settings.angularVelocity);
    // With three colours, a random 0.7 gives 2.1 and so index 2.
    const std::size_t pick =
        std::min(static_cast<std::size_t>(Random01() * static_cast<float>(settings.startColors.size())),
                 settings.startColors.size() - 1);
    p.color = settings.startColors[pick];
    live.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(live.size()) < settings.maxParticles; ++i)
        Spawn();
}

void ParticleSystem::EmitDue(float from, float to) {
    // The range includes its start but not its end, so a burst on the border between two steps
    // fires only in the later one.
    for (const ParticleBurst& burst : settings.bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    // The fraction carries over: at 10 per second and steps of 0.016, the sum reaches 1.12 on the
    // seventh step, emits one and keeps 0.12. Particles refused by the cap are not owed later.
    rateCarry += settings.rateOverTime * (to - from);
    const auto due = static_cast<int>(rateCarry);
    rateCarry -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    // Floored at 0 so that strong drag or a long step stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : live) {
        p.velocity = (p.velocity + settings.acceleration * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        p.age += dt;
    }
    // Expiry comes before emission to free room under maxParticles, and new particles start at age
    // 0 without being moved this step.
    std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
    // Emission walks the cycle so bursts fire once per loop even when a frame spans a wrap.
    for (float remaining = dt; playing && remaining > 0;) {
        // A dt of 2.5 with duration 1 from the cycle start is walked as 1, 1 and 0.5; without
        // looping, emission ends after the first.
        const float step = std::min(remaining, settings.duration - cycleTime);
        EmitDue(cycleTime, cycleTime + step);
        cycleTime += step;
        remaining -= step;
        if (cycleTime >= settings.duration) {
            cycleTime = 0;
            playing = settings.looping;
        }
    }
}

glm::vec3 ParticleSystem::DrawPosition(const Particle& p) const {
    const glm::vec3 base = settings.worldSpace ? p.position : transform().TransformPoint(p.position);
    if (!settings.attractor) return base;
    // Staying below 1 keeps the division for k from hitting zero. With 0.5, a particle at life
    // 0.75 gets k = 0.5 and is drawn halfway to the attractor.
    const float from = std::clamp(settings.attractFrom, 0.0f, 0.999f);
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    if (life <= from) return base;
    const float k = (life - from) / (1.0f - from);
    return glm::mix(base, *settings.attractor, k * k * (3.0f - 2.0f * k));
}

void ParticleSystem::CollectDraws(const CameraView& view, std::vector<DrawItem>& out) {
    if (live.empty()) return;
    // The same Mesh object is refilled on each call, so a queued item shows this view's quads only
    // until the next call.
    Mesh& mesh = *quads;
    mesh.positions.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.normals.clear();
    mesh.indices.clear();
    for (const Particle& p : live) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * p.size * glm::mix(1.0f, settings.endSizeFactor, life);
        const float fadeStart = 1.0f - settings.fadeOutFraction;
        // With a fraction of 0.3, life 0.85 gives 0.15 / 0.3, half the alpha.
        const float fade =
            life > fadeStart ? (1.0f - life) / std::max(settings.fadeOutFraction, 1e-3f) : 1.0f;
        const glm::vec4 color{glm::vec3(p.color), p.color.a * std::clamp(fade, 0.0f, 1.0f)};
        const float angle = glm::radians(p.rotation);
        const glm::vec3 r =
            (std::cos(angle) * view.right + std::sin(angle) * view.up) * half * settings.stretch;
        const glm::vec3 u = (-std::sin(angle) * view.right + std::cos(angle) * view.up) * half;
        const glm::vec3 c = DrawPosition(p);
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
        mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        const glm::u8vec4 packed(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
        mesh.colors.insert(mesh.colors.end(), 4, packed);
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.MarkChanged();
    const glm::vec3 origin = transform().position();
    const float depth = -(view.view * glm::vec4(origin, 1.0f)).z;
    // The vertices are already in world space, hence the identity matrix. One depth, taken at the
    // object's origin, sorts the whole system.
    out.push_back({quads, &material, glm::mat4(1.0f), material.Queue(), sortingOrder, depth});
}

} // namespace tf
