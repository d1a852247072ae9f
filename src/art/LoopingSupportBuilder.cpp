#include "art/LoopingSupportBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace Pellam {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLegAngle = 40.0f * kPi / 180.0f; ///< where the raking leg meets the ring, above its side
constexpr float kLegSpread = 2.0f; ///< how far out of the ring the raking leg stands on level ground
constexpr float kPostX = 2.6f;     ///< the post under the lower arc, out from the middle
constexpr float kMinLength = 0.3f; ///< shorter legs are left out (ground nearly at the ring)
constexpr float kLeg = 0.16f, kBrace = 0.08f; ///< member thickness
constexpr float kTieSpacing = 1.1f;           ///< metres between the towers' ties, roughly
constexpr int kMaxTies = 8;
constexpr float kStep = 0.1f, kMaxRake = 60.0f; ///< metres along a raking leg, looking for the ground
constexpr float kFrameGap = 0.04f;              ///< behind the riding surface's far edge
constexpr int kBackRingSegments = 32;

glm::vec2 World(const glm::mat4& loop, glm::vec2 local) {
    return glm::vec2(loop * glm::vec4(local, 0, 1));
}

/// A leg from `top` straight down to the ground under `footX`, if there is room for it.
std::optional<SupportMember> Leg(glm::vec2 top, float footX, const GroundAt& ground) {
    const std::optional<float> floor = ground(footX);
    if (!floor || top.y - *floor < kMinLength) return std::nullopt;
    return SupportMember{top, {footX, *floor}, true};
}

/// The raking leg from `top` along `slant` (a unit vector pointing down and out) to where it meets
/// the ground: over a gap it keeps its slant and reaches further out, clear of the ring.
std::optional<SupportMember> RakingLeg(glm::vec2 top, glm::vec2 slant, const GroundAt& ground) {
    for (float t = kStep; t <= kMaxRake; t += kStep) {
        const glm::vec2 at = top + slant * t;
        const std::optional<float> floor = ground(at.x);
        if (!floor) return std::nullopt;
        if (*floor >= at.y) return Leg(top, at.x, ground);
    }
    return std::nullopt;
}

/// The point of `leg` at height `y`.
glm::vec2 AtHeight(const SupportMember& leg, float y) {
    const float t = (y - leg.to.y) / (leg.from.y - leg.to.y);
    return glm::mix(leg.to, leg.from, std::clamp(t, 0.0f, 1.0f));
}

/// Ties across the tower at even heights up to the column's top, with a zig-zag of braces.
void Lattice(const SupportMember& column, const SupportMember& raking, LoopingSupportPlan& plan) {
    const float base = std::max(column.to.y, raking.to.y), top = column.from.y;
    const int ties = std::clamp(static_cast<int>(std::round((top - base) / kTieSpacing)), 1, kMaxTies);
    glm::vec2 below = AtHeight(column, base);
    for (int i = 1; i <= ties; ++i) {
        const float y = base + (top - base) * static_cast<float>(i) / static_cast<float>(ties);
        const glm::vec2 inner = AtHeight(column, y), outer = AtHeight(raking, y);
        plan.members.push_back({below, outer, false});
        plan.members.push_back({inner, outer, false});
        below = inner;
    }
}

void Side(float side, const tf::LoopingDef& def, const glm::mat4& loop, const GroundAt& ground,
          LoopingSupportPlan& plan) {
    const float r = def.radius, outer = def.radius + def.trackWidth;
    auto add = [&](std::optional<SupportMember> leg) {
        if (!leg) {
            ++plan.unsupported;
            return leg;
        }
        plan.members.push_back(*leg);
        plan.feet.push_back(leg->to);
        return leg;
    };
    const glm::vec2 columnTop = World(loop, {side * (outer + 0.5f * kLeg), r});
    const auto column = add(Leg(columnTop, columnTop.x, ground));
    const glm::vec2 legTop =
        World(loop, {side * outer * std::cos(kLegAngle), r + outer * std::sin(kLegAngle)});
    const glm::vec2 flatFoot = World(loop, {side * (outer + kLegSpread), 0});
    const auto raking = add(RakingLeg(legTop, glm::normalize(flatFoot - legTop), ground));
    if (column && raking) Lattice(*column, *raking, plan);
    const float arc = r - std::sqrt(outer * outer - kPostX * kPostX);
    const glm::vec2 postTop = World(loop, {side * kPostX, arc});
    add(Leg(postTop, postTop.x, ground));
}

/// A box beam from `from` to `to` in the frame's slab.
void Beam(MeshBuilder& mesh, glm::vec2 from, glm::vec2 to, float thickness, float z, Rgba colour) {
    const glm::vec2 along = to - from;
    glm::mat4 xf = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f * (from + to), z));
    xf = glm::rotate(xf, std::atan2(along.y, along.x), glm::vec3(0, 0, 1));
    mesh.AddBox(xf, {glm::length(along), thickness, thickness}, colour);
}

void BackRing(MeshBuilder& mesh, const tf::LoopingDef& def, const glm::mat4& loop, float z, Rgba colour) {
    const float r = def.radius, outer = def.radius + def.trackWidth;
    auto at = [&](float radius, int i) {
        const float a = 2 * kPi * static_cast<float>(i) / kBackRingSegments;
        return glm::vec3(World(loop, {radius * std::cos(a), r + radius * std::sin(a)}), z);
    };
    for (int i = 0; i < kBackRingSegments; ++i) { // facing the camera (-z)
        mesh.AddTriangle(at(r, i), at(outer, i + 1), at(outer, i), colour);
        mesh.AddTriangle(at(r, i), at(r, i + 1), at(outer, i + 1), colour);
    }
}

Rgba Shade(Rgba colour, float by) {
    return {glm::vec3(colour) * by, colour.a};
}

} // namespace

LoopingSupportPlan PlanLoopingSupports(const tf::LoopingDef& def, const glm::mat4& loop,
                                       const GroundAt& ground) {
    LoopingSupportPlan plan;
    plan.zFront = loop[3].z + def.depth + kFrameGap;
    plan.zBack = plan.zFront + kLeg;
    for (const float side : {-1.0f, 1.0f})
        Side(side, def, loop, ground, plan);
    return plan;
}

tf::Mesh BuildLoopingSupports(const LoopingSupportPlan& plan, const tf::LoopingDef& def,
                              const glm::mat4& loop, const ThemeArt& theme) {
    MeshBuilder mesh;
    const float z = 0.5f * (plan.zFront + plan.zBack);
    for (const SupportMember& m : plan.members)
        Beam(mesh, m.from, m.to, m.leg ? kLeg : kBrace, z, m.leg ? kLoopingFace : kLoopingTrack);
    // Footings of poured stone, tinted toward the theme's earth so they sit in its ground.
    const Rgba stone = glm::mix(Rgba{0.72f, 0.70f, 0.66f, 1}, theme.groundSide, 0.3f);
    const glm::vec3 footing{0.5f, 0.36f, 0.4f};
    for (const glm::vec2& foot : plan.feet)
        mesh.AddBox(glm::translate(glm::mat4(1.0f), {foot.x, foot.y + 0.06f, plan.zFront + 0.5f * footing.z}),
                    footing, stone);
    BackRing(mesh, def, loop, plan.zFront, Shade(kLoopingFace, 0.8f));
    return mesh.Take();
}

} // namespace Pellam
