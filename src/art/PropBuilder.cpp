/*
 * Assembles props from boxes, prisms, cones and squashed spheres, appended to the caller's
 * MeshBuilder. AddProp picks the builder for the kind; rocks then branch on the theme, while signs
 * and fences keep one shape and change only colours. Every piece is placed relative to `xf`, with
 * the ground at y = 0 and the front towards -z, so details on the front have negative z offsets.
 * No random numbers or stored state are involved, and only rocks look at `variant`.
 */
#include "art/PropBuilder.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Pellam {
namespace {

Rgba Shade(Rgba colour, float factor) {
    return {glm::clamp(glm::vec3(colour) * factor, 0.0f, 1.0f), colour.a};
}

// Scale acts first, then the turn (radians, about z), then the offset, so `scale` follows the
// piece's own axes and does not stretch `offset`.
glm::mat4 At(const glm::mat4& xf, glm::vec3 offset, glm::vec3 scale, float turn = 0.0f) {
    glm::mat4 m = glm::translate(xf, offset);
    if (turn != 0.0f) m = glm::rotate(m, turn, glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

/// A faceted boulder: a coarse sphere squashed onto the ground.
void Boulder(MeshBuilder& m, const glm::mat4& xf, glm::vec3 at, glm::vec3 radii, Rgba colour) {
    // The turn grows with the width, so stacked boulders of different widths do not line up their
    // facets: 0.65 gives about 0.2 radians, 0.5 gives 0.15.
    m.AddSphere(At(xf, at, radii, 0.3f * radii.x), 6, 3, colour);
}

void Rock(MeshBuilder& m, const ThemeArt& t, int variant, const glm::mat4& xf) {
    // Runs 0, 1, 2 for variants from zero up and stretches one measure of the rock; the crates use
    // odd or even instead.
    const float v = static_cast<float>(variant % 3);
    switch (t.name) {
    case THEME_NAME::AUTUMN: { // crates: one, or one on two
        const Rgba wood{0.72f, 0.5f, 0.28f, 1}, slat = Shade(wood, 0.72f);
        const auto crate = [&](glm::vec3 centre, float size) {
            m.AddBox(glm::translate(xf, centre), glm::vec3(size), wood);
            // For a crate of 0.7 the front face is at z -0.35 and the slats span -0.38 to -0.34,
            // so they are sunk in slightly and leave no gap.
            for (const float y : {-0.35f, 0.35f})
                m.AddBox(glm::translate(xf, centre + glm::vec3(0, y * size, -0.5f * size - 0.01f)),
                         {size * 1.02f, size * 0.12f, 0.04f}, slat);
            // The diagonal sits 0.01 further out than the slats, so the faces do not flicker where
            // they cross.
            m.AddBox(glm::rotate(glm::translate(xf, centre + glm::vec3(0, 0, -0.5f * size - 0.02f)), 0.78f,
                                 glm::vec3(0, 0, 1)),
                     {size * 1.25f, size * 0.1f, 0.04f}, slat);
        };
        if (variant % 2 == 0) {
            crate({-0.36f, 0.35f, 0}, 0.7f);
            crate({0.38f, 0.35f, 0.1f}, 0.7f);
            // Its bottom is at 1.02 - 0.32 = 0.7, exactly the top of the two lower crates.
            // Changing a size means moving the centres too.
            crate({0.0f, 1.02f, 0.05f}, 0.64f);
        } else {
            crate({0, 0.42f, 0}, 0.84f);
        }
        break;
    }
    case THEME_NAME::GEM: { // a crystal cluster
        const Rgba glow = t.leaves[static_cast<std::size_t>(variant) % t.leaves.size()];
        Boulder(m, xf, {0, 0.1f, 0}, {0.6f, 0.3f, 0.5f}, Shade(t.groundSide, 1.3f));
        // Only the second spike follows the variant, with its tip at 1.5, 1.8 or 2.1.
        const std::array<glm::vec3, 4> spikes{
            {{-0.25f, 1.1f, 0}, {0.15f, 1.5f + 0.3f * v, 0.1f}, {0.4f, 0.8f, -0.1f}, {-0.05f, 0.7f, -0.3f}}};
        for (const glm::vec3& tip : spikes)
            m.AddCone({tip.x * 0.5f, 0.1f, tip.z}, tip, 0.16f, 5, glow);
        break;
    }
    case THEME_NAME::WINTER: {
        const Rgba stone{0.5f, 0.55f, 0.62f, 1};
        Boulder(m, xf, {0, 0.28f, 0}, {0.65f + 0.1f * v, 0.45f, 0.55f}, stone);
        // Before the turn the cap tops out at 0.75 and the stone at 0.73, so the snow just shows
        // above it.
        Boulder(m, xf, {0.05f, 0.55f, 0}, {0.5f, 0.2f, 0.45f}, t.groundTop); // its snow cap
        break;
    }
    case THEME_NAME::FOREST: {
        const Rgba stone{0.52f, 0.52f, 0.5f, 1};
        Boulder(m, xf, {0, 0.3f, 0}, {0.6f + 0.1f * v, 0.45f, 0.5f}, stone);
        Boulder(m, xf, {-0.1f, 0.58f, -0.05f}, {0.42f, 0.14f, 0.4f}, Shade(t.grass, 0.8f)); // moss
        Boulder(m, xf, {0.6f, 0.15f, 0.1f}, {0.28f, 0.2f, 0.25f}, Shade(stone, 0.9f));
        break;
    }
    case THEME_NAME::BEACH:
    // Themes without a case of their own get the sandstone as well.
    default: {
        const Rgba sand = glm::mix(t.groundSide, Rgba(0.9f, 0.6f, 0.4f, 1), 0.35f);
        Boulder(m, xf, {0, 0.35f, 0}, {0.7f, 0.5f + 0.1f * v, 0.55f}, sand);
        Boulder(m, xf, {0.55f, 0.18f, -0.1f}, {0.3f, 0.22f, 0.3f}, Shade(sand, 0.88f));
        break;
    }
    }
}

void Sign(MeshBuilder& m, const ThemeArt& t, const glm::mat4& xf) {
    const Rgba post{0.4f, 0.28f, 0.17f, 1};
    m.AddBox(glm::translate(xf, {0, 0.65f, 0.02f}), {0.1f, 1.3f, 0.1f}, post);
    const Rgba board = t.name == THEME_NAME::BEACH ? Rgba(0.95f, 0.45f, 0.15f, 1) : t.accent;
    const std::array<glm::vec2, 5> arrow{
        {{-0.5f, -0.25f}, {0.25f, -0.25f}, {0.55f, 0.0f}, {0.25f, 0.25f}, {-0.5f, 0.25f}}};
    // The board spans z -0.09 to -0.03 and its back meets the front of the post; the mark starts
    // at -0.09, flush on the board. Moving one means moving the others.
    m.AddPrism(glm::translate(xf, {0, 1.3f, -0.06f}), arrow, 0.06f, board);
    const std::array<glm::vec2, 3> mark{{{-0.1f, -0.14f}, {0.22f, 0.0f}, {-0.1f, 0.14f}}};
    m.AddPrism(glm::translate(xf, {0.05f, 1.3f, -0.1f}), mark, 0.02f, Rgba(1, 1, 1, 1));
}

void Fence(MeshBuilder& m, const ThemeArt& t, const glm::mat4& xf) {
    const Rgba wood =
        t.name == THEME_NAME::WINTER ? Rgba(0.45f, 0.32f, 0.22f, 1) : Rgba(0.55f, 0.38f, 0.22f, 1);
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
        m.AddBox(glm::translate(xf, {x, 0.5f, 0}), {0.1f, 1.0f, 0.1f}, Shade(wood, 0.9f));
        m.AddBox(glm::translate(xf, {x, 1.02f, 0}), {0.14f, 0.06f, 0.14f}, Shade(wood, 0.8f));
    }
    // The rails reach 1.075 to each side, just past the outer posts at 1.05, and are sunk 0.015
    // into the posts' front.
    m.AddBox(glm::translate(xf, {0, 0.78f, -0.06f}), {2.15f, 0.09f, 0.05f}, wood);
    m.AddBox(glm::translate(xf, {0, 0.45f, -0.06f}), {2.15f, 0.09f, 0.05f}, Shade(wood, 0.95f));
}

} // namespace

void AddProp(MeshBuilder& builder, const ThemeArt& theme, PropKind kind, int variant, const glm::mat4& xf) {
    switch (kind) {
    case PropKind::Rock:
        return Rock(builder, theme, variant, xf);
    case PropKind::Sign:
        return Sign(builder, theme, xf);
    case PropKind::Fence:
        return Fence(builder, theme, xf);
    case PropKind::Boulder: {
        // Half grey, half the theme's ground colour, so the stone suits any theme without a case
        // for each.
        const Rgba stone = glm::mix(theme.groundSide, Rgba(0.55f, 0.55f, 0.55f, 1), 0.5f);
        Boulder(builder, xf, {0, 0.35f, 0}, {0.75f, 0.55f, 0.6f}, stone);
        Boulder(builder, xf, {0.7f, 0.2f, 0.2f}, {0.35f, 0.28f, 0.3f}, Shade(stone, 0.85f));
        return;
    }
    }
}

} // namespace Pellam
