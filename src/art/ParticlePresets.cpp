/*
 * Builds particle definitions by filling in fields, and paints the small textures that most of
 * them use. Radial turns a function of distance into an image, SoftDot and Coin supply that
 * function, and the presets keep the result in a function-local static, so each preset paints its
 * texture on its first call and later definitions point to the same image. The definitions
 * themselves are returned by value, so a caller may change one without touching the next. Presets
 * with neither a rate nor bursts show nothing until the caller emits particles.
 */
#include "art/ParticlePresets.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Pellam::ParticlePresets {

using tf::ImageData;
using tf::ParticleSystemDef;

namespace {

/// Fills a square image from a function of the distance to the centre (0 centre, 1 rim).
std::shared_ptr<const ImageData> Radial(int size, const std::function<glm::vec4(float)>& shade) {
    // The shade function is also called for the corners, where the distance exceeds 1: at size 32
    // the corner pixel is at 0.97 on both axes, a distance of about 1.37. It has to return
    // something sensible there, normally alpha 0.
    auto image = std::make_shared<ImageData>();
    image->width = image->height = size;
    image->rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const float centre = 0.5f * static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half moves the sample to the middle of the pixel, which keeps the image
            // symmetric about its centre.
            const glm::vec2 d = (glm::vec2(x, y) + 0.5f - centre) / centre;
            // Clamping must come before the conversion to bytes: 1.2 would become 306, which does
            // not fit in 8 bits.
            const glm::vec4 c = glm::clamp(shade(glm::length(d)), 0.0f, 1.0f);
            const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 4;
            for (int k = 0; k < 4; ++k)
                image->rgba[at + k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    image->version = 1;
    return image;
}

} // namespace

std::shared_ptr<const ImageData> SoftDot(int size) {
    // The max keeps the base of pow from going negative in the corners, which would give NaN.
    // Halfway out, alpha is 0.5 to the power 1.5, about 0.35. Each call paints a new image; the
    // sharing comes from the statics in the presets.
    return Radial(size, [](float r) { return glm::vec4(1, 1, 1, std::pow(std::max(0.0f, 1.0f - r), 1.5f)); });
}

std::shared_ptr<const ImageData> Coin(int size) {
    const float pixels = 0.5f * static_cast<float>(size);
    return Radial(size, [pixels](float r) {
        const glm::vec3 face{1.0f, 0.82f, 0.2f};
        const glm::vec3 rim{0.78f, 0.52f, 0.08f};
        // The distance to the rim in pixels serves as alpha: at size 32, r = 0.97 is 0.48 pixels
        // inside and gets 0.48, while one pixel or more inside is opaque and the corners are 0.
        const float edge = std::clamp((1.0f - r) * pixels, 0.0f, 1.0f); // one pixel of anti-aliasing
        return glm::vec4(r > 0.78f ? rim : face, edge);
    });
}

ParticleSystemDef CrashDust() {
    static const auto dot = SoftDot();
    ParticleSystemDef def;
    def.maxParticles = 60;
    def.looping = false;
    def.duration = 0.5f;
    def.rateOverTime = 0;
    def.bursts = {{0.0f, 24}};
    def.lifetime = {0.6f, 1.1f};
    def.startSpeed = {0.8f, 2.2f};
    def.startSize = {0.35f, 0.7f};
    // Particles grow over their life, here from 0.35-0.7 to 0.77-1.54.
    def.endSizeFactor = 2.2f;
    def.startColors = {{0.55f, 0.45f, 0.33f, 0.8f}, {0.65f, 0.58f, 0.48f, 0.7f}};
    def.fadeOutFraction = 0.7f;
    def.acceleration = {0, -0.6f, 0};
    def.drag = 2.0f;
    def.coneAngle = 80;
    def.shapeRadius = 0.2f;
    def.texture = dot;
    return def;
}

ParticleSystemDef WinConfetti() {
    ParticleSystemDef def;
    def.maxParticles = 200;
    def.looping = false;
    def.duration = 1.0f;
    def.rateOverTime = 0;
    // Both bursts are alive together, as the shortest life of 2 outlasts the gap of 0.25; their
    // 150 bits must fit under maxParticles.
    def.bursts = {{0.0f, 90}, {0.25f, 60}};
    def.lifetime = {2.0f, 3.0f};
    def.startSpeed = {6.0f, 10.0f};
    def.startSize = {0.12f, 0.22f};
    def.startRotation = {0, 360};
    def.angularVelocity = {-540, 540};
    def.startColors = {{0.95f, 0.26f, 0.21f, 1},
                       {1.0f, 0.76f, 0.03f, 1},
                       {0.3f, 0.69f, 0.31f, 1},
                       {0.13f, 0.59f, 0.95f, 1},
                       {0.61f, 0.15f, 0.69f, 1}};
    def.fadeOutFraction = 0.25f;
    def.acceleration = {0, -9.0f, 0};
    def.drag = 1.5f;
    def.coneAngle = 35;
    return def;
}

ParticleSystemDef FlyingCoins(std::optional<glm::vec3> target) {
    static const auto coin = Coin();
    ParticleSystemDef def;
    def.maxParticles = 30;
    def.looping = false;
    def.duration = 0.6f;
    def.rateOverTime = 0;
    def.bursts = {{0.0f, 8}, {0.15f, 6}};
    def.lifetime = {1.0f, 1.3f};
    def.startSpeed = {3.0f, 5.0f};
    def.startSize = {0.35f, 0.45f};
    // White leaves the gold of the texture as painted.
    def.startColors = {{1, 1, 1, 1}};
    def.fadeOutFraction = 0.05f;
    def.acceleration = {0, -6.0f, 0};
    def.coneAngle = 50;
    // Without a target this stays empty, and the coins just fly out and fall.
    def.attractor = target;
    def.attractFrom = 0.35f;
    def.texture = coin;
    return def;
}

ParticleSystemDef WheelDust(glm::vec4 colour) {
    static const auto dot = SoftDot();
    ParticleSystemDef def;
    def.maxParticles = 40;
    def.looping = true;
    def.playOnAwake = false;
    // At 28 a second and a life of at most 0.8, about 22 particles are alive at once, under the
    // cap of 40. Raising the rate or the lifetime means checking maxParticles again.
    def.rateOverTime = 28;
    def.lifetime = {0.45f, 0.8f};
    def.startSpeed = {1.2f, 2.6f};
    def.startSize = {0.18f, 0.34f};
    def.endSizeFactor = 2.6f;
    // The second colour is a quarter of the way to white, so the dust is not one flat tone: (0.4,
    // 0.3, 0.2) becomes (0.55, 0.475, 0.4). The products scale the alpha only.
    def.startColors = {colour * glm::vec4(1, 1, 1, 0.75f),
                       glm::mix(colour, glm::vec4(1), 0.25f) * glm::vec4(1, 1, 1, 0.6f)};
    def.fadeOutFraction = 0.8f;
    def.acceleration = {0, 0.6f, 0};
    def.drag = 2.5f;
    def.coneAngle = 30;
    def.shapeRadius = 0.08f;
    def.texture = dot;
    return def;
}

ParticleSystemDef LandingPuff(glm::vec4 colour) {
    static const auto dot = SoftDot();
    ParticleSystemDef def;
    def.maxParticles = 60;
    def.looping = false;
    def.playOnAwake = false;
    // No rate and no bursts: the count is the caller's, and maxParticles bounds it.
    def.rateOverTime = 0;
    def.lifetime = {0.5f, 0.9f};
    def.startSpeed = {2.0f, 4.5f};
    def.startSize = {0.25f, 0.5f};
    def.endSizeFactor = 2.4f;
    def.startColors = {colour * glm::vec4(1, 1, 1, 0.8f),
                       glm::mix(colour, glm::vec4(1), 0.3f) * glm::vec4(1, 1, 1, 0.65f)};
    def.fadeOutFraction = 0.7f;
    def.acceleration = {0, -1.0f, 0};
    def.drag = 3.5f;
    def.coneAngle = 85; // nearly flat along the ground, both ways
    def.shapeRadius = 0.25f;
    def.texture = dot;
    return def;
}

ParticleSystemDef CrashSparks() {
    static const auto dot = SoftDot(16);
    ParticleSystemDef def;
    def.maxParticles = 50;
    def.looping = false;
    def.playOnAwake = false;
    def.rateOverTime = 0;
    def.lifetime = {0.35f, 0.7f};
    def.startSpeed = {4.0f, 9.0f};
    def.startSize = {0.12f, 0.22f};
    def.endSizeFactor = 0.4f;
    def.startColors = {{1.0f, 0.92f, 0.5f, 1}, {1.0f, 0.7f, 0.2f, 1}, {1.0f, 1.0f, 0.85f, 1}};
    def.fadeOutFraction = 0.4f;
    def.acceleration = {0, -14.0f, 0};
    def.drag = 1.0f;
    def.coneAngle = 70;
    def.shapeRadius = 0.15f;
    def.texture = dot;
    return def;
}

ParticleSystemDef SpeedStreaks() {
    static const auto dot = SoftDot(16);
    ParticleSystemDef def;
    def.maxParticles = 24;
    def.looping = true;
    def.playOnAwake = false;
    def.rateOverTime = 26;
    def.lifetime = {0.25f, 0.45f};
    def.startSpeed = {0.0f, 0.3f};
    def.startSize = {0.035f, 0.06f};
    // Length is size times stretch: 0.035 gives 1.05 and 0.06 gives 1.8.
    def.stretch = 30.0f; // 1-2 m long, a few centimetres thick
    def.startColors = {{1, 1, 1, 0.55f}, {1, 1, 1, 0.35f}};
    def.fadeOutFraction = 0.6f;
    def.coneAngle = 0;
    def.shapeRadius = 3.0f;
    def.texture = dot;
    return def;
}

ParticleSystemDef FlipSparkle() {
    static const auto dot = SoftDot(16);
    ParticleSystemDef def;
    def.maxParticles = 30;
    def.looping = false;
    def.playOnAwake = false;
    def.rateOverTime = 0;
    def.lifetime = {0.5f, 0.8f};
    def.startSpeed = {2.5f, 4.0f};
    def.startSize = {0.12f, 0.22f};
    def.endSizeFactor = 0.2f;
    def.startColors = {{1.0f, 0.85f, 0.25f, 1}, {1.0f, 0.97f, 0.7f, 1}};
    def.fadeOutFraction = 0.5f;
    // No acceleration is set here, so the glints are slowed by drag with no pull to the ground
    // asked for.
    def.drag = 3.0f;
    def.coneAngle = 180; // every way
    def.shapeRadius = 0.3f;
    def.texture = dot;
    return def;
}

} // namespace Pellam::ParticlePresets
