#pragma once
/// ParticleLockAt: the flying-coins effect of the currency counters. Emit bursts coins around a
/// start point; each coin flies on a curve to the end point and vanishes there. Positions are taken
/// from the two transforms (screen space) when Emit is called. Draws over its own rectangle's space
/// (put it on a full-screen object late in the canvas); moves on unscaled time, so it plays while
/// the game is paused. Deterministic for a given seed.

#include "ui/Graphic.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

namespace tf {
struct ImageData;
class Transform;
} // namespace tf

namespace Pellam {

class ParticleLockAt : public tf::Graphic {
public:
    struct Coin {
        glm::vec2 start{0.0f}; ///< screen pixels
        glm::vec2 burst{0.0f}; ///< the curve's control point, screen pixels
        glm::vec2 end{0.0f};
        float delay = 0;  ///< seconds before it sets off
        float flight = 1; ///< seconds from start to end
        float age = 0;
    };

    int coinsPerEmit = 10;
    float coinSize = 56;     ///< canvas units
    float burstRadius = 160; ///< canvas units around the start
    float flightTime = 0.9f; ///< seconds, each coin +-20 %
    float stagger = 0.25f;   ///< the last coin leaves this much after the first
    std::uint32_t seed = 7;

    /// Bursts `coinsPerEmit` coins at `start` flying to `end`; with `lookAtTarget` each coin turns
    /// its face along its path.
    void Emit(const tf::Transform& start, const tf::Transform& end, bool lookAtTarget);
    std::span<const Coin> coins() const { return live; }
    /// Where a coin is drawn now, in screen pixels.
    glm::vec2 ScreenPosition(const Coin& coin) const;

    void Populate(tf::UiMeshBuilder& mesh, const tf::UiDrawContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float Random01();
    float Progress(const Coin& coin) const;

    std::vector<Coin> live;
    bool faceAlongPath = false;
    std::uint64_t rng = 0;
    std::shared_ptr<const tf::ImageData> texture;
};

} // namespace Pellam
