/*
 * Colours the ground and builds the flat decoration in front of it and the far wall of a canyon.
 * The functions walk the same closed outlines through ForEachEdge; SurfaceTable samples the top
 * height once for the many look-ups, while SurfaceAt and InsideGround go through the edges on each
 * call. Dressing collects coloured quads and stones, and Take completes the mesh. Random detail
 * comes from ArtHash with the seed and a running index, so neighbouring pieces can ask for the
 * same value and meet without a gap.
 */
#include "art/GroundBuilder.h"

#include "art/ArtHash.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace Pellam {
namespace {

// 0.35 admits slopes up to about 69 degrees from level; steeper walls and undersides get no lip.
constexpr float kTopFacing = 0.35f; ///< outward normal y above which an edge is ground to ride on

glm::u8vec4 Bytes(Rgba c) {
    // The clamp matters because Shade can push a channel above 1, which would not fit in a byte.
    return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
}

Rgba Shade(Rgba c, float k) {
    return {glm::vec3(c) * k, c.a};
}

/// Outward normal of the edge a -> b (rings wind so that the ground is on their left).
glm::vec2 Outward(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    // A top edge runs from right to left: d = (-1, 0) gives (0, 1), straight up. Edges too short
    // to have a direction give zero, which fails the kTopFacing test.
    return length > 1e-6f ? glm::vec2(d.y, -d.x) / length : glm::vec2(0.0f);
}

template <typename Visit> void ForEachEdge(std::span<const tf::Polygon2D> rings, Visit&& visit) {
    for (const tf::Polygon2D& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i)
            visit(ring[i], ring[(i + 1) % ring.size()]);
}

/// The surface height sampled every `kStep` metres, for many look-ups.
class SurfaceTable {
public:
    static constexpr float kStep = 0.5f;

    explicit SurfaceTable(std::span<const tf::Polygon2D> rings) {
        float lo = 1e9f, hi = -1e9f;
        // Looking at `a` alone is enough, since each point of a closed ring starts one edge.
        ForEachEdge(rings, [&](glm::vec2 a, glm::vec2) {
            lo = std::min(lo, a.x);
            hi = std::max(hi, a.x);
        });
        // Without any points lo stays above hi; the table is left empty and At answers -1e9.
        if (lo > hi) return;
        from = lo;
        heights.assign(static_cast<std::size_t>((hi - lo) / kStep) + 2, -1e9f);
        ForEachEdge(rings, [&](glm::vec2 a, glm::vec2 b) {
            if (a.x > b.x) std::swap(a, b);
            // Finds the samples the edge spans; one that falls between two samples has first >
            // last and writes nothing. With from = 0, the edge (0, 1) to (2, 3) covers samples 0
            // to 4, and sample 1 at x = 0.5 gets 1.5.
            const int first = static_cast<int>(std::ceil((a.x - from) / kStep));
            const int last = static_cast<int>(std::floor((b.x - from) / kStep));
            for (int i = std::max(first, 0); i <= last && i < static_cast<int>(heights.size()); ++i) {
                const float x = from + static_cast<float>(i) * kStep;
                const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
                // Keeping the maximum lets the topmost edge win where several lie over the same x,
                // such as the floor, roof and top of a cave.
                heights[static_cast<std::size_t>(i)] =
                    std::max(heights[static_cast<std::size_t>(i)], a.y + (b.y - a.y) * t);
            }
        });
    }
    /// The surface over x, or a very low value outside the outline.
    float At(float x) const {
        if (heights.empty()) return -1e9f;
        // Clamped so that both indices stay within the table; the result is blended between the
        // two samples.
        const float at = std::clamp((x - from) / kStep, 0.0f, static_cast<float>(heights.size() - 1));
        const auto i = static_cast<std::size_t>(at);
        const std::size_t j = std::min(i + 1, heights.size() - 1);
        return glm::mix(heights[i], heights[j], at - static_cast<float>(i));
    }

private:
    float from = 0;
    std::vector<float> heights;
};

class Dressing {
public:
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Rgba top, Rgba bottom) {
        // a, b along the top; c, d below them.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
        mesh.colors.insert(mesh.colors.end(), {Bytes(top), Bytes(top), Bytes(bottom), Bytes(bottom)});
        // The two triangles are a, b, d and a, d, c. Since a and b share one colour and c and d
        // the other, the quad shades from top to bottom.
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
    void Stone(glm::vec2 centre, float r, float z, Rgba colour, std::uint32_t seed, int i) {
        constexpr int kSides = 6;
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.emplace_back(centre, z);
        mesh.colors.push_back(Bytes(colour));
        for (int s = 0; s < kSides; ++s) {
            // The angle strays by less than half a 60 degree step as long as the hash stays within
            // 0 to 1, so the rim points keep their order and the outline does not cross itself.
            const float a =
                glm::two_pi<float>() * (static_cast<float>(s) + 0.4f * ArtHash(seed, i * 11 + s)) / kSides;
            const float k = 0.75f + 0.35f * ArtHash(seed, i * 13 + s);
            const glm::vec2 p = centre + glm::vec2(std::cos(a) * r, std::sin(a) * r * 0.7f) * k;
            mesh.positions.emplace_back(p, z);
            mesh.colors.push_back(Bytes(Shade(colour, std::sin(a) > 0 ? 1.12f : 0.82f))); // lit from above
        }
        // A fan around the centre vertex at `base`; the modulo joins the sixth rim point back to
        // the first.
        for (std::uint32_t s = 0; s < kSides; ++s)
            mesh.indices.insert(mesh.indices.end(), {base, base + 1 + s, base + 1 + (s + 1) % kSides});
    }
    tf::Mesh Take() {
        const std::size_t n = mesh.positions.size();
        // Normals and uvs are filled in only here, to match the number of positions. The normal
        // faces -z, towards the camera.
        mesh.normals.assign(n, glm::vec3(0, 0, -1));
        mesh.uvs.assign(n, glm::vec2(0));
        mesh.MarkChanged();
        // A member is not moved on return by itself, hence std::move. Call this once, as the last
        // step: the mesh is given away.
        return std::move(mesh);
    }

private:
    tf::Mesh mesh;
};

} // namespace

GroundEdge GroundEdgeOf(const ThemeArt& theme) {
    switch (theme.name) {
    case THEME_NAME::BEACH:
    case THEME_NAME::WINTER:
        return GroundEdge::Cap;
    case THEME_NAME::GEM:
        return GroundEdge::Rock;
    default:
        return GroundEdge::Grass;
    }
}

std::optional<float> SurfaceAt(std::span<const tf::Polygon2D> rings, float x) {
    std::optional<float> top;
    ForEachEdge(rings, [&](glm::vec2 a, glm::vec2 b) {
        if (a.x > b.x) std::swap(a, b);
        if (x < a.x || x > b.x) return;
        // A vertical edge has no single height at x, so its higher end counts and the division by
        // zero is avoided. On the edge (0, 1) to (4, 3), x = 1 gives 1.5.
        const float y = b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::max(a.y, b.y);
        if (!top || y > *top) top = y;
    });
    return top;
}

bool InsideGround(std::span<const tf::Polygon2D> rings, glm::vec2 p) {
    bool inside = false;
    ForEachEdge(rings, [&](glm::vec2 a, glm::vec2 b) {
        // Even-odd test with a ray towards +x over all rings together, so a ring within another
        // cuts a hole. Horizontal edges fail the first comparison, which keeps b.y - a.y from
        // being zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    });
    return inside;
}

void TintGround(const ThemeArt& theme, std::span<const tf::Polygon2D> rings, tf::MeshData& mesh) {
    const SurfaceTable surface(rings);
    mesh.colors.resize(mesh.positions.size(), glm::vec4(1, 1, 1, 0));
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        // On input the alpha says how far the surface faces up; the loop overwrites it with 1. Run
        // this once per mesh: a second pass would read 1 everywhere and paint it all in the top
        // colour.
        const float up = mesh.colors[i].a;
        Rgba c;
        if (up > 0.0f || p.z > 0.0f) { // the edge strip going into the screen
            const float k = glm::smoothstep(0.3f, 0.8f, up);
            c = glm::mix(Shade(theme.groundSide, 0.85f), theme.groundTop, k);
        } else {
            const float depth = std::max(surface.At(p.x) - p.y, 0.0f);
            // Darkens with depth below the surface: factor 1 at the top, 0.8 at 5 m, and 0.6 from
            // 10 m down.
            c = Shade(theme.groundSide, glm::mix(1.0f, 0.6f, glm::smoothstep(0.0f, 10.0f, depth)));
        }
        mesh.colors[i] = glm::vec4(glm::vec3(c), 1.0f);
    }
}

tf::Mesh BuildGroundDressing(const ThemeArt& theme, std::span<const tf::Polygon2D> rings,
                             std::uint32_t seed) {
    Dressing out;
    const GroundEdge edge = GroundEdgeOf(theme);
    const Rgba lipTop = glm::mix(theme.groundTop, Rgba(1), 0.08f);
    const Rgba lipBottom = Shade(theme.groundTop, edge == GroundEdge::Cap ? 0.9f : 0.78f);
    const Rgba shadow = Shade(theme.groundSide, 0.7f);
    const Rgba stratum = Shade(theme.groundSide, 0.92f);
    const float lipDepth = edge == GroundEdge::Cap ? 0.5f : edge == GroundEdge::Rock ? 0.32f : 0.38f;
    // Runs on across edges, while k restarts on each, so that edges do not repeat the same random
    // pattern.
    int n = 0;
    ForEachEdge(rings, [&](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 normal = Outward(a, b);
        if (normal.y < kTopFacing) return;
        const float length = glm::distance(a, b);
        // Pieces are at least 0.3 long, except on shorter edges, which stay whole: a length of 1
        // gives 3 pieces of 0.33.
        const int pieces = std::max(1, static_cast<int>(length / 0.3f));
        for (int k = 0; k < pieces; ++k, ++n) {
            const glm::vec2 p = glm::mix(a, b, static_cast<float>(k) / pieces);
            const glm::vec2 q = glm::mix(a, b, static_cast<float>(k + 1) / pieces);
            // Scaling by the normal thins the lip on steep ground: 0.38 becomes 0.19 where
            // normal.y is 0.5.
            float dp = lipDepth * normal.y, dq = dp;
            if (edge == GroundEdge::Grass) { // a ragged fringe: every other point hangs lower
                // Along an edge, the end of one piece must equal the start of the next. An even
                // piece ends at 1.35, where the odd one starts; the odd one ends with hash n + 1,
                // which the next piece reads as its own n.
                dp *= k % 2 ? 1.35f : 0.7f + 0.2f * ArtHash(seed, n);
                dq *= k % 2 ? 0.7f + 0.2f * ArtHash(seed, n + 1) : 1.35f;
            } else if (edge == GroundEdge::Cap) { // a soft wave
                // The wave depends only on x, so pieces that share a point get the same factor
                // there.
                dp *= 1.0f + 0.25f * std::sin(p.x * 1.3f);
                dq *= 1.0f + 0.25f * std::sin(q.x * 1.3f);
            } else { // blocky rock: steps every few pieces
                // The integer division gives three pieces in a row the same hash, and equal depths
                // at both ends make flat steps.
                dp = dq = dp * (0.8f + 0.6f * ArtHash(seed, n / 3));
            }
            // Smaller z is nearer the camera: the lip at -0.03 covers the shadow at -0.02, then
            // come the stones at -0.015 and the strata at -0.01. Keep these apart and in this
            // order.
            out.Quad({p, -0.03f}, {q, -0.03f}, {p.x, p.y - dp, -0.03f}, {q.x, q.y - dq, -0.03f}, lipTop,
                     lipBottom);
            // The shadow starts at 0.8 of the lip's depth, hidden behind it, and reaches 0.14
            // below. It brightens downwards from 0.7 to 0.875 of the side colour, which softens
            // its lower edge.
            out.Quad({p.x, p.y - dp * 0.8f, -0.02f}, {q.x, q.y - dq * 0.8f, -0.02f},
                     {p.x, p.y - dp - 0.14f, -0.02f}, {q.x, q.y - dq - 0.14f, -0.02f}, shadow,
                     Rgba(glm::vec3(shadow), 1.0f) * glm::vec4(1.25f, 1.25f, 1.25f, 1.0f));
        }
        // Strata: bands following the surface, where the ground goes that deep.
        for (const float below : {2.4f, 5.5f}) {
            const float thick = below * 0.12f;
            const glm::vec2 drop{0, below + thick};
            // Tests the band's lower corners, so it is left out where it would reach below the
            // ground or into a hole there. For 2.4 the thickness is 0.288, and the points tested
            // lie 2.688 down.
            if (!InsideGround(rings, a - drop) || !InsideGround(rings, b - drop)) continue;
            out.Quad({a.x, a.y - below, -0.01f}, {b.x, b.y - below, -0.01f},
                     {a.x, a.y - below - thick, -0.01f}, {b.x, b.y - below - thick, -0.01f}, stratum,
                     stratum);
        }
    });
    // Stones in the earth, fewer deeper down.
    const SurfaceTable surface(rings);
    float lo = 1e9f, hi = -1e9f;
    ForEachEdge(rings, [&](glm::vec2 a, glm::vec2) {
        lo = std::min(lo, a.x);
        hi = std::max(hi, a.x);
    });
    const Rgba light = glm::mix(theme.groundSide, theme.groundTop, 0.35f);
    const Rgba dark = Shade(theme.groundSide, 0.75f);
    int i = 0;
    for (float x = lo; x < hi; x += 1.6f, ++i) {
        const float top = surface.At(x);
        if (top < -1e8f) continue;
        for (int k = 0; k < 2; ++k) {
            // Gives each stone its own id, two per column. The large offsets below take its depth,
            // shift, size and colour from separate hash samples.
            const int id = i * 2 + k;
            // Multiplying two hashes favours small values, which gathers the stones near the
            // surface.
            const float depth = 0.9f + 9.0f * ArtHash(seed, id) * ArtHash(seed, id + 50000);
            const glm::vec2 centre{x + 1.6f * ArtHash(seed, id + 100000), top - depth};
            // `top` was measured at x, before the sideways shift, so on a slope the centre may
            // miss the ground. The second test, half a metre higher, keeps stones from poking out
            // at the top.
            if (!InsideGround(rings, centre) || !InsideGround(rings, centre + glm::vec2(0, 0.5f))) continue;
            const float r = 0.1f + 0.3f * ArtHash(seed, id + 150000) * ArtHash(seed, id + 160000);
            out.Stone(centre, r, -0.015f, ArtHash(seed, id + 200000) < 0.6f ? light : dark, seed, id);
        }
    }
    return out.Take();
}

tf::Mesh BuildCanyon(const ThemeArt& theme, std::span<const tf::Polygon2D> rings, float fromX, float toX,
                     float depth, std::uint32_t seed) {
    Dressing out;
    if (toX < fromX) std::swap(fromX, toX);
    const SurfaceTable surface(rings);
    // The lower of the two banks, measured half a metre outside the span, so the wall does not
    // rise above either side.
    const float bank = std::min(surface.At(fromX - 0.5f), surface.At(toX + 0.5f));
    float floor = bank;
    for (float x = fromX; x <= toX; x += 0.25f)
        floor = std::min(floor, surface.At(x));
    // Without ground beside the span, or with a dip of less than half a metre, the result is an
    // empty mesh.
    if (bank < -1e8f || floor > bank - 0.5f) return out.Take();

    const Rgba rim = Shade(theme.groundTop, 0.85f);
    const Rgba wall = Shade(theme.groundSide, 0.8f);
    const Rgba deep = Shade(theme.groundSide, 0.5f);
    // Slightly in front of the plane at `depth`, so the two do not coincide.
    const float z = depth - 0.02f;
    int i = 0;
    for (float x = fromX - 1.0f; x < toX + 1.0f; x += 0.6f, ++i) {
        const float x2 = x + 0.6f;
        // top2 uses the hash that the next piece reads for its own top, so the jagged rim has no
        // gaps. The wall starts 1 m before the span and runs past its end, behind the banks.
        const float top = bank - 0.35f - 0.5f * ArtHash(seed, i),
                    top2 = bank - 0.35f - 0.5f * ArtHash(seed, i + 1);
        const float lip = 0.3f;
        out.Quad({x, top, z}, {x2, top2, z}, {x, top - lip, z}, {x2, top2 - lip, z}, rim, rim);
        // The wall goes 1 m below the lowest ground, so its foot does not show above the floor.
        out.Quad({x, top - lip, z}, {x2, top2 - lip, z}, {x, floor - 1.0f, z}, {x2, floor - 1.0f, z}, wall,
                 deep);
    }
    // Water where the floor is lowest, from the near edge to the wall.
    float wetFrom = toX, wetTo = fromX;
    for (float x = fromX; x <= toX; x += 0.25f)
        if (surface.At(x) < floor + 0.3f) {
            // The range starts reversed and grows over every sample within 0.3 of the lowest. It
            // becomes one sheet from the first such sample to the last, even if higher ground lies
            // between them.
            wetFrom = std::min(wetFrom, x);
            wetTo = std::max(wetTo, x);
        }
    // A single low sample gives a range of zero width, and no water.
    if (wetTo > wetFrom) {
        const Rgba water = theme.name == THEME_NAME::WINTER ? Rgba(0.78f, 0.9f, 0.97f, 1)
                           : theme.name == THEME_NAME::GEM  ? Rgba(0.35f, 0.95f, 0.95f, 1)
                                                            : Rgba(0.28f, 0.58f, 0.82f, 1);
        const float y = floor + 0.12f;
        // A level sheet 0.12 above the floor: both sides share y and differ in z, so the colour
        // runs from light at the near edge to darker at the wall.
        out.Quad({wetFrom, y, -0.05f}, {wetTo, y, -0.05f}, {wetFrom, y, z}, {wetTo, y, z},
                 glm::mix(water, Rgba(1), 0.25f), Shade(water, 0.85f));
    }
    return out.Take();
}

} // namespace Pellam
