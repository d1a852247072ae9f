/*
 * Emit turns two transforms and a few random draws into Coin records, fixed in screen pixels from
 * then on. Update ages those records and drops the finished ones, and Populate derives each coin's
 * place from its age alone and appends a textured quad to the mesh. No position is stored between
 * frames, so a coin's age is the single thing that moves it.
 */
#include "screens/widgets/ParticleLockAt.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "ui_kit/UiBuild.h"
#include "ui/UiMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Pellam {

namespace {

// Quadratic curve: u = 0 gives a, u = 1 gives c, and b pulls the middle without being reached. At
// u = 0.5 the weights are 0.25, 0.5 and 0.25.
glm::vec2 Bezier(glm::vec2 a, glm::vec2 b, glm::vec2 c, float u) {
    const float v = 1 - u;
    return v * v * a + 2 * v * u * b + u * u * c;
}

glm::vec2 BezierTangent(glm::vec2 a, glm::vec2 b, glm::vec2 c, float u) {
    return 2 * (1 - u) * (b - a) + 2 * u * (c - b);
}

} // namespace

void ParticleLockAt::Awake() {
    tf::Graphic::Awake();
    raycastTarget = false;
    rng = seed;
    texture = UiBuild::Skin().Image(UiSprite::Coin);
}

// The top 24 bits of the mixed value are kept because a float holds every integer of that size
// exactly. The result is therefore at least 0 and strictly below 1.
float ParticleLockAt::Random01() {
    // SplitMix64: small, and the same sequence on every platform.
    rng += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = rng;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleLockAt::Emit(const tf::Transform& start, const tf::Transform& end, bool lookAtTarget) {
    faceAlongPath = lookAtTarget;
    const glm::vec2 from(start.position());
    const glm::vec2 to(end.position());
    const float pixelsPerUnit = transform().lossyScale().x;
    for (int i = 0; i < coinsPerEmit; ++i) {
        const float angle = Random01() * 2 * std::numbers::pi_v<float>;
        // The burst radius is in canvas units while the curve is in pixels, hence the scale. With
        // the default 160 the control point lies 64 to 160 units from the start.
        const float radius = burstRadius * pixelsPerUnit * (0.4f + 0.6f * Random01());
        Coin coin;
        coin.start = from;
        coin.burst = from + radius * glm::vec2(std::cos(angle), std::sin(angle));
        coin.end = to;
        // Delays spread evenly over the stagger: with 10 coins and 0.25 s, coin 0 leaves at once
        // and coin 9 at 0.25 s. A single coin would divide by zero, so it gets no delay.
        coin.delay =
            coinsPerEmit > 1 ? stagger * static_cast<float>(i) / static_cast<float>(coinsPerEmit - 1) : 0;
        // The default 0.9 s becomes 0.72 to 1.08 s. The floor keeps the division in Progress away
        // from zero.
        coin.flight = std::max(0.05f, flightTime * (0.8f + 0.4f * Random01()));
        live.push_back(coin);
    }
}

float ParticleLockAt::Progress(const Coin& coin) const {
    const float u = std::clamp((coin.age - coin.delay) / coin.flight, 0.0f, 1.0f);
    return u * u * (3 - 2 * u); // leaves and lands gently, fastest in between
}

glm::vec2 ParticleLockAt::ScreenPosition(const Coin& coin) const {
    return Bezier(coin.start, coin.burst, coin.end, Progress(coin));
}

void ParticleLockAt::Update() {
    const float dt = time().unscaledDeltaTime;
    for (Coin& coin : live)
        coin.age += dt;
    std::erase_if(live, [](const Coin& coin) { return coin.age >= coin.delay + coin.flight; });
}

void ParticleLockAt::Populate(tf::UiMeshBuilder& mesh, const tf::UiDrawContext&) {
    static constexpr std::array<std::uint32_t, 6> quad{0, 1, 2, 0, 2, 3};
    static constexpr std::array<glm::vec2, 4> corners{glm::vec2(-0.5f, -0.5f), glm::vec2(-0.5f, 0.5f),
                                                      glm::vec2(0.5f, 0.5f), glm::vec2(0.5f, -0.5f)};
    for (const Coin& coin : live) {
        if (coin.age < coin.delay) continue;
        const glm::vec2 centre(transform().InverseTransformPoint(glm::vec3(ScreenPosition(coin), 0.0f)));
        glm::vec2 axis(1.0f, 0.0f);
        if (faceAlongPath) {
            const glm::vec2 tangent = BezierTangent(coin.start, coin.burst, coin.end, Progress(coin));
            // A tangent of almost no length has no direction to normalize, so the coin stays
            // upright.
            if (glm::dot(tangent, tangent) > 1e-6f) axis = glm::normalize(tangent);
        }
        const glm::vec2 side(-axis.y, axis.x);
        std::array<tf::UiVertex, 4> vertices;
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::vec2 c = corners[i] * coinSize;
            // Corners run from -0.5 to 0.5, so adding 0.5 gives texture coordinates from 0 to 1.
            vertices[i] = {centre + c.x * axis + c.y * side, corners[i] + 0.5f, drawColor()};
        }
        mesh.Add(texture, vertices, quad);
    }
}

} // namespace Pellam
