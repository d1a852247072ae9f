/*
 * Turns a theme's palette and a seed into flat meshes for the scenery behind a level. For a
 * silhouette layer, the style and height give a list of skyline points made from hashed noise;
 * these are filled down to the floor chunk by chunk and coloured from the palette, hazed toward
 * the horizon. Clouds and the sun or moon are fans and rings built directly. Variation comes from
 * ArtHash on a seed and an index, with no state kept between calls, so changing an index or a draw
 * alters the scenery that existing seeds give.
 */
#include "art/BackdropBuilder.h"

#include "art/ArtHash.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace Pellam {
namespace {

/// Smooth value noise in 0..1.
float Noise(std::uint32_t seed, float x) {
    // Floor, not a cast, keeps t in 0..1 left of the origin: x = -0.25 gives cell -1 and t 0.75,
    // while truncation would give cell 0 and a negative t.
    const float cell = std::floor(x);
    const float t = x - cell;
    // Smoothstep: its slope is zero at t = 0 and t = 1, so neighbouring cells meet without a kink.
    const float k = t * t * (3.0f - 2.0f * t);
    const int i = static_cast<int>(cell);
    return ArtHash(seed, i) + (ArtHash(seed, i + 1) - ArtHash(seed, i)) * k;
}

// Sums octaves of Noise, each with half the weight of the one before, and divides by the total
// weight (1.75 for three octaves) so the result keeps Noise's range. Needs at least one octave, or
// the division is 0 / 0.
float Fbm(std::uint32_t seed, float x, int octaves) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * Noise(seed + static_cast<std::uint32_t>(o) * 131u, x);
        total += weight;
        weight *= 0.5f;
        // Not exactly 2: doubling would put every lattice point of one octave onto a lattice point
        // of the next.
        x *= 2.03f;
    }
    return sum / total;
}

// The clamp comes before the scaling because shading by more than 1 can push a channel past 1, and
// 1.05 * 255 does not fit a byte.
glm::u8vec4 Bytes(Rgba c) {
    return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// Scales the colour only; alpha stays, so a shaded layer is as opaque as its palette colour.
Rgba Shade(Rgba c, float k) {
    return {glm::vec3(c) * k, c.a};
}

// `top` colours the skyline's rim and `body` the mass under it. With `snowCaps` the top colour is
// used only on the high points, as a deeper band.
struct Colours {
    Rgba top, body;
    bool snowCaps = false;
};

// Picks a style's two colours before any haze. The first leaf is read ahead of the switch, so the
// theme needs at least one leaf colour even for styles that do not use it.
Colours ColoursOf(const ThemeArt& theme, SkylineStyle style) {
    const Rgba leaf = theme.leaves.front();
    switch (style) {
    case SkylineStyle::Mountains:
        return {glm::mix(theme.groundSide, theme.skyTop, 0.25f),
                glm::mix(theme.groundSide, theme.skyTop, 0.35f)};
    case SkylineStyle::SnowMountains:
        return {Rgba(0.97f, 0.98f, 1.0f, 1), glm::mix(theme.groundSide, theme.skyTop, 0.3f), true};
    case SkylineStyle::Hills:
        return {glm::mix(theme.grass, leaf, 0.3f), Shade(glm::mix(theme.grass, leaf, 0.2f), 0.85f)};
    case SkylineStyle::Dunes:
        return {glm::mix(theme.groundTop, Rgba(1), 0.15f), Shade(theme.groundTop, 0.92f)};
    case SkylineStyle::Town:
        return {Shade(glm::mix(theme.trunk, theme.skyTop, 0.35f), 1.1f),
                glm::mix(theme.trunk, theme.skyTop, 0.3f)};
    case SkylineStyle::Mesas:
        return {glm::mix(theme.groundTop, theme.accent, 0.3f),
                Shade(glm::mix(theme.groundSide, theme.accent, 0.25f), 1.05f)};
    case SkylineStyle::Pines:
        return {Shade(theme.leaves.back(), 1.05f), Shade(leaf, 0.75f)};
    case SkylineStyle::Crystals:
        return {glm::mix(theme.leaves.back(), Rgba(1), 0.25f),
                Shade(glm::mix(theme.groundTop, leaf, 0.3f), 0.8f)};
    }
    return {theme.groundTop, theme.groundSide};
}

/// Skyline points left to right (x may repeat for a sheer wall).
std::vector<glm::vec2> Skyline(SkylineStyle style, const BackdropSpan& span, float h, std::uint32_t seed) {
    // Steps and widths below are multiples of h, so h must be above 0 or the loops would not
    // advance; BuildBackdropLayer guarantees at least 0.5.
    std::vector<glm::vec2> points;
    const float base = span.baseY;
    auto smooth = [&](float scale, int octaves, float step, auto&& shape) {
        // Running one step past toX puts the last sample beyond the end of the span instead of
        // just short of it.
        for (float x = span.fromX; x <= span.toX + step; x += step)
            points.emplace_back(x, base + h * shape(Fbm(seed, x / scale, octaves)));
    };
    switch (style) {
    case SkylineStyle::Mountains:
    case SkylineStyle::SnowMountains:
        smooth(h * 2.2f, 4, h / 7.0f, [](float n) {
            // Folds the noise at its middle into a crease: n = 0.5 gives ridge 1 and a height of
            // 1.1 h, n = 0.25 gives ridge 0.5 and about 0.39 h, and n = 0 or 1 gives the valley
            // floor at 0.15 h.
            const float ridge = 1.0f - std::abs(2.0f * n - 1.0f);
            return 0.15f + 0.95f * ridge * ridge;
        });
        break;
    case SkylineStyle::Hills:
        smooth(h * 3.5f, 3, h / 4.0f, [](float n) { return 0.2f + 0.8f * n; });
        break;
    case SkylineStyle::Dunes:
        // Squaring widens the low troughs and narrows the crests: n = 0.5 gives only 0.325 h,
        // against 0.85 h at n = 1.
        smooth(h * 5.0f, 2, h / 3.0f, [](float n) { return 0.15f + 0.7f * n * n; });
        break;
    case SkylineStyle::Town: {
        int i = 0;
        for (float x = span.fromX; x <= span.toX; ++i) {
            // The index offsets give a block separate draws for width, gap, height and mast, so a
            // wide block is not also a tall one by rule.
            const float w = h * (0.18f + 0.3f * ArtHash(seed, i));
            const bool gap = ArtHash(seed, i + 7000) < 0.2f;
            const float top = gap ? base + h * 0.12f : base + h * (0.3f + 0.7f * ArtHash(seed, i + 3000));
            // Both roof corners share one height, and the next block starts at the same x as this
            // one ends, which makes the sheer wall between them.
            points.emplace_back(x, top);
            points.emplace_back(x + w, top);
            if (!gap && ArtHash(seed, i + 9000) < 0.15f) { // a mast on a tall block
                const float mid = x + w * 0.5f;
                points.emplace_back(mid - h * 0.01f, top);
                points.emplace_back(mid, top + h * 0.25f);
                points.emplace_back(mid + h * 0.01f, top);
            }
            x += w;
        }
        break;
    }
    case SkylineStyle::Mesas: {
        int i = 0;
        bool high = false;
        // High and low ground take turns, starting low. High tops lie at 0.75 to 1 h and low ones
        // at 0.1 to 0.25 h, so neighbours always differ by at least half the layer's height.
        for (float x = span.fromX; x <= span.toX; ++i, high = !high) {
            const float top =
                base + h * (high ? 0.75f + 0.25f * ArtHash(seed, i) : 0.1f + 0.15f * ArtHash(seed, i));
            const float flat =
                h * (high ? 0.8f + 1.6f * ArtHash(seed, i + 500) : 0.6f + 2.0f * ArtHash(seed, i + 500));
            points.emplace_back(x + h * 0.12f, top);
            points.emplace_back(x + h * 0.12f + flat, top);
            // The flat is inset by 0.12 h on both sides, so the slope between two flats is 0.24 h
            // wide.
            x += h * 0.24f + flat;
        }
        break;
    }
    case SkylineStyle::Pines:
    case SkylineStyle::Crystals: {
        const bool crystal = style == SkylineStyle::Crystals;
        int i = 0;
        for (float x = span.fromX; x <= span.toX; ++i) {
            // The ground under the spires rolls gently between 0.18 and 0.3 h. One foot height
            // serves the whole spire, so its base is level.
            const float foot = base + h * (0.18f + 0.12f * Fbm(seed, x / (h * 4.0f), 2));
            const float w = h * (crystal ? 0.1f + 0.12f * ArtHash(seed, i) : 0.16f + 0.1f * ArtHash(seed, i));
            const float tall =
                h * (crystal ? 0.5f + 0.9f * ArtHash(seed, i + 40) : 0.35f + 0.65f * ArtHash(seed, i + 40));
            // The lean is at most 0.4 w either way, which keeps a crystal's tip between 0.1 w and
            // 0.9 w of its own foot.
            const float lean = crystal ? (ArtHash(seed, i + 80) - 0.5f) * w * 0.8f : 0.0f;
            points.emplace_back(x, foot);
            // A straight flank would be at 60% of the height by 0.3 w; 45% pulls it inward and
            // gives the tree its pointed top over a wider skirt.
            if (!crystal) points.emplace_back(x + w * 0.3f, foot + tall * 0.45f); // a pine's tiers
            points.emplace_back(x + w * 0.5f + lean, foot + tall);
            if (!crystal) points.emplace_back(x + w * 0.7f, foot + tall * 0.45f);
            points.emplace_back(x + w, foot);
            // Crystals stand 1 to 3.5 widths apart and so never overlap; pines stand 0.7 to 1.6
            // widths apart and can close up into a wood.
            x += w * (crystal ? 1.0f + 2.5f * ArtHash(seed, i + 120) : 0.7f + 0.9f * ArtHash(seed, i + 120));
        }
        break;
    }
    }
    // Whatever the style's stride, the layer reaches both ends of its span.
    if (!points.empty() && points.front().x > span.fromX)
        points.insert(points.begin(), {span.fromX, points.front().y});
    // Needed when a stride carries x past toX although the last point lies before it, as the slope
    // after a mesa can. The front case is the mirror of it: with h = 22 the first mesa point is
    // 2.64 m right of fromX.
    if (!points.empty() && points.back().x < span.toX) points.emplace_back(span.toX, points.back().y);
    return points;
}

} // namespace

// Each row is style, depth, height, haze and reach below the baseline. Within every theme, depth
// and haze fall and the reach grows from the first row to the last; keep that order, since callers
// get the layers far to near.
std::array<BackdropLayer, kBackdropLayers> BackdropLayersOf(const ThemeArt& theme) {
    using S = SkylineStyle;
    // How far under the baseline each layer must reach that no gap opens for a camera 25 m above
    // or below it: the nearer layer hides the rest. Less is fewer pixels drawn.
    constexpr float kFar = 25, kMid = 35, kNear = 50;
    switch (theme.name) {
    case THEME_NAME::BEACH:
        return {{{S::Mountains, 170, 45, 0.7f, kFar},
                 {S::Mesas, 80, 22, 0.45f, kMid},
                 {S::Dunes, 32, 7, 0.2f, kNear}}};
    case THEME_NAME::FOREST:
        return {{{S::Mountains, 170, 60, 0.65f, kFar},
                 {S::Hills, 80, 20, 0.45f, kMid},
                 {S::Pines, 32, 6, 0.3f, kNear}}};
    case THEME_NAME::GEM:
        return {{{S::Crystals, 170, 60, 0.55f, kFar},
                 {S::Mesas, 80, 22, 0.4f, kMid},
                 {S::Crystals, 32, 7, 0.25f, kNear}}};
    case THEME_NAME::WINTER:
        return {{{S::SnowMountains, 170, 65, 0.5f, kFar},
                 {S::SnowMountains, 80, 26, 0.35f, kMid},
                 {S::Pines, 32, 6, 0.3f, kNear}}};
    // Also serves any theme without a case of its own, so a new theme still gets a backdrop.
    case THEME_NAME::AUTUMN:
    default:
        return {{{S::Mountains, 170, 50, 0.65f, kFar},
                 {S::Town, 80, 18, 0.5f, kMid},
                 {S::Hills, 32, 6, 0.35f, kNear}}};
    }
}

// Uses only the layer's style, height and haze. Depth and `below` are not read here: the lower
// edge comes from `span.floorY`, which the caller sets.
tf::Mesh BuildBackdropLayer(const ThemeArt& theme, const BackdropLayer& layer, const BackdropSpan& span,
                            std::uint32_t seed) {
    const Colours colours = ColoursOf(theme, layer.style);
    const Rgba horizon = theme.skyBottom;
    const Rgba body = glm::mix(colours.body, horizon, layer.haze);
    // Snow takes half the haze so that it stands out from the rock: at haze 0.5 the body goes half
    // way to the horizon colour and the snow a quarter.
    const Rgba rim = glm::mix(colours.top, horizon, layer.haze * (colours.snowCaps ? 0.5f : 1.0f));
    const Rgba foot = glm::mix(body, horizon, 0.35f); // the mist in the valleys
    tf::Mesh mesh;
    const float h = std::max(layer.height, 0.5f);
    const std::vector<glm::vec2> line = Skyline(layer.style, span, h, seed);
    auto vertex = [&](glm::vec2 p, Rgba c) {
        mesh.positions.emplace_back(p, 0.0f);
        mesh.normals.emplace_back(0, 0, -1);
        mesh.uvs.emplace_back(0, 0);
        mesh.colors.push_back(Bytes(c));
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    };
    auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { // a b on top
        // Here c lies under a and d under b. With b to the right of a, both triangles run
        // counter-clockwise for x right and y up, the same turn as the clouds and the sun.
        mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
    };
    // The skyline and the band under it (rim light or snow) go down to a foot line per chunk of
    // the layer; one broad quad per chunk fills from there to the floor. Tall slivers from every
    // skyline point to the floor would cost a software rasteriser dearly for the same pixels.
    const float chunk = h * 1.5f;
    std::size_t i = 0;
    while (i + 1 < line.size()) {
        // A chunk takes at least one segment, so the loop advances even where x repeats or one
        // segment is longer than a chunk. Mountains sample every h / 7, so theirs close at the
        // 11th segment.
        std::size_t end = i + 1;
        while (end + 1 < line.size() && line[end].x < line[i].x + chunk)
            ++end;
        float footY = line[i].y;
        // The foot line is the lowest band edge in the chunk, both end points included, so no
        // column below turns upside down. It stays above baseY in the present styles (the lowest
        // mesa flat is 0.1 h, less a band of 0.05 h), so a floorY under the baseline is enough.
        for (std::size_t k = i; k <= end; ++k) {
            const float rise = std::clamp((line[k].y - span.baseY) / h, 0.0f, 1.5f);
            const float band = colours.snowCaps ? h * 0.28f * rise : h * 0.05f;
            footY = std::min(footY, line[k].y - band);
        }
        for (std::size_t k = i; k < end; ++k) {
            std::uint32_t column[2][3];
            for (int side = 0; side < 2; ++side) {
                const glm::vec2 p = line[k + static_cast<std::size_t>(side)];
                const float rise = std::clamp((p.y - span.baseY) / h, 0.0f, 1.5f);
                // Only points at 55% of the height or more carry snow; lower ones start in the
                // body colour, and the snow line fades in between the two.
                const bool snowy = colours.snowCaps && rise >= 0.55f;
                // Must match the band used for footY above, or a column's middle could fall below
                // its foot. Snow deepens with height: 0.28 h at rise 1, which is 18.2 m for a 65 m
                // layer.
                const float band = colours.snowCaps ? h * 0.28f * rise : h * 0.05f;
                column[side][0] = vertex(p, colours.snowCaps && !snowy ? body : rim);
                column[side][1] = vertex({p.x, p.y - band}, snowy ? glm::mix(rim, body, 0.4f) : body);
                column[side][2] = vertex({p.x, footY}, body);
            }
            quad(column[0][0], column[1][0], column[0][1], column[1][1]);
            quad(column[0][1], column[1][1], column[0][2], column[1][2]);
        }
        quad(vertex({line[i].x, footY}, body), vertex({line[end].x, footY}, body),
             vertex({line[i].x, span.floorY}, foot), vertex({line[end].x, span.floorY}, foot));
        // The next chunk starts on this one's last point, so the two share an edge and leave no
        // gap.
        i = end;
    }
    mesh.MarkChanged();
    return mesh;
}

tf::Mesh BuildClouds(const ThemeArt& theme, const BackdropSpan& span, float low, float high,
                     std::uint32_t seed) {
    tf::Mesh mesh;
    const Rgba white = glm::mix(Rgba(1), theme.skyTop, 0.12f);
    const Rgba shade = glm::mix(Rgba(1), theme.skyTop, 0.3f);
    // A half disc as a fan: the centre and 11 arc points from angle 0 to pi, making 10 triangles.
    // The missing lower half is what leaves the flat underside.
    auto puff = [&](glm::vec2 centre, glm::vec2 radius) {
        constexpr int kSides = 10;
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.emplace_back(centre, 0);
        mesh.colors.push_back(Bytes(white));
        for (int s = 0; s <= kSides; ++s) {
            const float a = glm::pi<float>() * static_cast<float>(s) / kSides;
            mesh.positions.emplace_back(centre + glm::vec2(std::cos(a), std::sin(a)) * radius, 0);
            mesh.colors.push_back(Bytes(s == 0 || s == kSides ? shade : white));
        }
        for (std::uint32_t s = 0; s < kSides; ++s)
            mesh.indices.insert(mesh.indices.end(), {first, first + 1 + s, first + 2 + s});
    };
    int i = 0;
    for (float x = span.fromX; x < span.toX; ++i) {
        // This is the height of the flat underside; puffs rise above it by up to 0.66 of `size`,
        // nearly 16 m at size 24.
        const float y = span.baseY + low + (high - low) * ArtHash(seed, i);
        const float size = 10.0f + 14.0f * ArtHash(seed, i + 100);
        const int parts = 3 + static_cast<int>(ArtHash(seed, i + 200) * 3.0f);
        for (int p = 0; p < parts; ++p) {
            // Spreads the puffs evenly about x. With 3 parts of size 10 they sit at -5.5, 0 and
            // 5.5 m, and as each is 10 m wide they overlap. `bump` then makes the middle one
            // tallest: 5.5 m against about 4.1 m at the ends, before the random factor.
            const float along = (static_cast<float>(p) - 0.5f * static_cast<float>(parts - 1)) * size * 0.55f;
            const float bump = 1.0f - std::abs(along) / (size * static_cast<float>(parts) * 0.4f);
            puff({x + along, y}, glm::vec2(size * 0.5f, size * (0.25f + 0.3f * std::max(bump, 0.2f)) *
                                                            (0.8f + 0.4f * ArtHash(seed, i * 7 + p))));
        }
        // Steps in proportion to the cluster just made, plus at least 40 m, so the next cluster
        // does not run into it.
        x += size * static_cast<float>(parts) * 0.6f + 40.0f + 120.0f * ArtHash(seed, i + 300);
    }
    const std::size_t n = mesh.positions.size();
    mesh.normals.assign(n, glm::vec3(0, 0, -1));
    mesh.uvs.assign(n, glm::vec2(0));
    mesh.MarkChanged();
    return mesh;
}

tf::Mesh BuildSun(const ThemeArt& theme, float radius, Rgba skyBehind) {
    const bool moon = theme.name == THEME_NAME::GEM;
    const Rgba disc = moon ? Rgba(0.93f, 0.9f, 1.0f, 1) : Rgba(1.0f, 0.97f, 0.82f, 1);
    // Opaque rings fading into the sky colour behind them: a blended halo costs a software
    // rasteriser far more than its size suggests.
    const Rgba glow = glm::mix(skyBehind, disc, moon ? 0.35f : 0.5f);
    tf::Mesh mesh;
    constexpr int kSides = 32;
    mesh.positions.emplace_back(0, 0, 0);
    mesh.colors.push_back(Bytes(disc));
    for (int ring = 0; ring < 3; ++ring) {
        // The disc has a solid colour to `radius`, drops to the glow by 1.1 and reaches the sky
        // colour at 2.6, so the mesh is 2.6 times as wide as the disc.
        const float r = radius * (ring == 0 ? 1.0f : ring == 1 ? 1.1f : 2.6f);
        const Rgba c = ring == 0 ? disc : ring == 1 ? glow : Rgba(glm::vec3(skyBehind), 1.0f);
        for (int s = 0; s < kSides; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kSides;
            mesh.positions.emplace_back(std::cos(a) * r, std::sin(a) * r, 0);
            mesh.colors.push_back(Bytes(c));
        }
    }
    for (std::uint32_t s = 0; s < kSides; ++s) {
        // Wraps the last side to the first, so the rings need no duplicate seam vertex. Vertex 0
        // is the centre and side s of a ring is at 1 + ring * 32 + s.
        const std::uint32_t next = (s + 1) % kSides;
        mesh.indices.insert(mesh.indices.end(), {0, 1 + s, 1 + next});
        for (std::uint32_t ring = 0; ring < 2; ++ring) {
            const std::uint32_t a = 1 + ring * kSides + s, b = 1 + ring * kSides + next;
            mesh.indices.insert(mesh.indices.end(), {a, a + kSides, b + kSides, a, b + kSides, b});
        }
    }
    const std::size_t n = mesh.positions.size();
    mesh.normals.assign(n, glm::vec3(0, 0, -1));
    mesh.uvs.assign(n, glm::vec2(0));
    mesh.MarkChanged();
    return mesh;
}

} // namespace Pellam
