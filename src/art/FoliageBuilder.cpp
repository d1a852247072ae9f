/*
 * Grows trees, bushes and grass tufts out of cylinders, cones and stretched spheres.
 * BuildFoliageMesh turns its inputs into a seed and picks one plant function, which draws sizes,
 * places and colours from a single Dice and adds shapes to a shared MeshBuilder. Because the draws
 * form one sequence, adding, removing or reordering a draw changes everything drawn after it.
 * Crystal themes use the same shard cluster for all three kinds, only at different scales.
 */
#include "art/FoliageBuilder.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Pellam {
namespace {

/// A small deterministic generator, so plants look the same on every run and machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float Next(float low, float high) {
        // Unsigned arithmetic wraps, as this generator needs. The result uses the upper 24 bits,
        // as the low bits of such a sequence repeat after short periods, and a float holds 24 bits
        // exactly.
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    // The 0.001 keeps the result below count: for 3 the draw ends near 2.999, which truncates to
    // 2. A count of 0 still gives 0, so Leaf needs a theme with at least one leaf colour.
    int Pick(int count) { return static_cast<int>(Next(0, static_cast<float>(count) - 0.001f)); }

private:
    std::uint32_t state;
};

glm::mat4 Blob(glm::vec3 at, glm::vec3 radii) {
    // The scale applies before the move, so the radii do not stretch the position.
    return glm::scale(glm::translate(glm::mat4(1.0f), at), radii);
}

Rgba Shade(Rgba colour, float factor) {
    return {glm::clamp(glm::vec3(colour) * factor, 0.0f, 1.0f), colour.a};
}

const Rgba& Leaf(const ThemeArt& theme, Dice& dice) {
    return theme.leaves[static_cast<std::size_t>(dice.Pick(static_cast<int>(theme.leaves.size())))];
}

void Broadleaf(MeshBuilder& m, const ThemeArt& t, Dice& d) {
    const float height = d.Next(1.3f, 1.9f);
    // The trunk runs 0.3 above `height`, into the crown, whose blobs are centred 0.2 to 0.9 above
    // it.
    m.AddCylinder({0, 0, 0}, {0, height + 0.3f, 0}, 0.13f, 0.07f, 6, t.trunk);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at(d.Next(-0.5f, 0.5f), height + d.Next(0.2f, 0.9f), d.Next(-0.35f, 0.35f));
        const float r = d.Next(0.55f, 0.85f);
        m.AddSphere(Blob(at, {r, r * 0.85f, r}), 7, 4, Leaf(t, d));
    }
    // z = -0.75 puts the accent on the side towards the camera, in front of the blob centres.
    m.AddSphere(Blob({d.Next(-0.4f, 0.4f), height + 0.5f, -0.75f}, glm::vec3(0.08f)), 5, 3, t.accent);
}

void Pine(MeshBuilder& m, const ThemeArt& t, Dice& d, bool snow) {
    const float scale = d.Next(0.85f, 1.2f);
    m.AddCylinder({0, 0, 0}, {0, 0.7f * scale, 0}, 0.12f, 0.1f, 6, t.trunk);
    const Rgba needles = t.leaves.front();
    // Snow pines read the palette by position: the first leaf colour is the needles, the last the
    // snow.
    const Rgba cap = snow ? t.leaves.back() : Leaf(t, d);
    float base = 0.45f * scale, radius = 0.95f * scale;
    for (int layer = 0; layer < 3; ++layer) {
        const float h = (1.25f - 0.15f * static_cast<float>(layer)) * scale;
        const Rgba colour = snow ? needles : Shade(layer % 2 == 0 ? needles : cap, 1.0f + 0.06f * layer);
        m.AddCone({0, base, 0}, {0, base + h, 0}, radius, 7, colour);
        // At 0.45 of its height the needle cone is 0.55 of its radius wide. The snow starts there
        // at 0.58 and ends 0.03 above the tip, so it stays just outside the needles.
        if (snow) m.AddCone({0, base + h * 0.45f, 0}, {0, base + h + 0.03f, 0}, radius * 0.58f, 7, cap);
        // Moving up by only 0.55 of the height makes the layers overlap. At scale 1 they start at
        // 0.45, 1.14 and 1.74, and the top is at 2.69.
        base += h * 0.55f;
        radius *= 0.74f;
    }
}

void Palm(MeshBuilder& m, const ThemeArt& t, Dice& d) {
    const float lean = d.Next(0.08f, 0.22f) * (d.Next(0, 1) < 0.5f ? -1.0f : 1.0f);
    glm::vec3 at(0, 0, 0);
    float radius = 0.13f;
    for (int i = 0; i < 6; ++i) {
        // Each segment leans more than the last, so the trunk curves: six steps rise 3.3 and shift
        // by 3.78 * lean, at most about 0.83. A segment's end radius is the next one's start
        // radius, so the joints match.
        const glm::vec3 next = at + glm::vec3(lean * static_cast<float>(i + 1) * 0.18f, 0.55f, 0);
        m.AddCylinder(at, next, radius, radius * 0.9f, 6, Shade(t.trunk, i % 2 == 0 ? 1.0f : 0.85f));
        at = next;
        radius *= 0.9f;
    }
    const int fronds = 6;
    for (int i = 0; i < fronds; ++i) {
        // Each frond has its own 60 degree sector and strays at most 18 degrees into it, so
        // neighbours stay at least 42 degrees apart.
        const float around = glm::two_pi<float>() * (static_cast<float>(i) + d.Next(0, 0.3f)) / fronds;
        const glm::vec3 dir(std::cos(around), 0, std::sin(around));
        const glm::vec3 tip = at + dir * 1.25f + glm::vec3(0, -0.55f, 0);
        const glm::vec3 mid = at + dir * 0.6f + glm::vec3(0, 0.15f, 0);
        m.AddCylinder(at, mid, 0.09f, 0.12f, 3, Leaf(t, d));
        m.AddCone(mid, tip, 0.12f, 3, Leaf(t, d));
    }
    for (int i = 0; i < 3; ++i)
        m.AddSphere(
            Blob(at + glm::vec3(d.Next(-0.12f, 0.12f), -0.12f, d.Next(-0.12f, 0.12f)), glm::vec3(0.09f)), 5,
            3, t.accent);
}

void Crystal(MeshBuilder& m, const ThemeArt& t, Dice& d, float scale) {
    m.AddSphere(Blob({0, 0.05f, 0}, glm::vec3(0.45f, 0.25f, 0.4f) * scale), 6, 3, t.trunk);
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 base(d.Next(-0.3f, 0.3f) * scale, 0.1f * scale, d.Next(-0.25f, 0.25f) * scale);
        // y is 1 before normalising, so the vector is never zero and the shard points upwards,
        // tilted less than 30 degrees.
        const glm::vec3 dir = glm::normalize(glm::vec3(d.Next(-0.45f, 0.45f), 1, d.Next(-0.3f, 0.3f)));
        // The first shard may be the longest, up to 2.4 * 1.3 = 3.12 at scale 1, or about 0.37 at
        // the 0.12 used for grass.
        const float length = d.Next(0.9f, 2.4f) * scale * (i == 0 ? 1.3f : 1.0f);
        const float r = d.Next(0.12f, 0.22f) * scale;
        const Rgba colour = i == 0 ? t.accent : Leaf(t, d);
        m.AddCylinder(base, base + dir * length, r, -1, 6, colour);
        m.AddCone(base + dir * length, base + dir * (length + r * 2.2f), r, 6, Shade(colour, 1.15f));
    }
}

void Bush(MeshBuilder& m, const ThemeArt& t, Dice& d) {
    if (t.tree == TreeStyle::Crystal) return Crystal(m, t, d, 0.35f);
    const int blobs = 3 + d.Pick(2);
    for (int i = 0; i < blobs; ++i) {
        const glm::vec3 at(d.Next(-0.45f, 0.45f), d.Next(0.3f, 0.5f), d.Next(-0.25f, 0.25f));
        const float r = d.Next(0.3f, 0.5f);
        // In snow themes the last blob is raised and takes the snow colour, as a cap on the
        // others.
        const bool snowy = t.tree == TreeStyle::SnowPine && i == blobs - 1;
        const glm::vec3 lift = snowy ? glm::vec3(0, 0.18f, 0) : glm::vec3(0.0f);
        m.AddSphere(Blob(at + lift, glm::vec3(r, r * 0.75f, r)), 7, 4, snowy ? t.leaves.back() : Leaf(t, d));
    }
    if (t.tree == TreeStyle::Broadleaf || t.tree == TreeStyle::Palm)
        m.AddSphere(Blob({d.Next(-0.3f, 0.3f), 0.6f, -0.4f}, glm::vec3(0.06f)), 5, 3, t.accent);
}

void Grass(MeshBuilder& m, const ThemeArt& t, Dice& d) {
    if (t.tree == TreeStyle::Crystal) return Crystal(m, t, d, 0.12f);
    const int blades = 7 + d.Pick(3);
    for (int i = 0; i < blades; ++i) {
        const glm::vec3 base(d.Next(-0.18f, 0.18f), 0, d.Next(-0.1f, 0.1f));
        const glm::vec3 tip =
            base + glm::vec3(d.Next(-0.2f, 0.2f), d.Next(0.3f, 0.6f), d.Next(-0.08f, 0.08f));
        m.AddCone(base, tip, 0.055f, 3, Shade(t.grass, d.Next(0.8f, 1.15f)));
    }
}

} // namespace

tf::Mesh BuildFoliageMesh(const ThemeArt& theme, FoliageKind kind, int variant) {
    // The second modulo brings negative variants into range: -1 % 3 is -1, plus 3 gives 2.
    const int v = ((variant % kFoliageVariants) + kFoliageVariants) % kFoliageVariants;
    Dice dice(
        static_cast<std::uint32_t>(v * 7 + static_cast<int>(kind) * 131 + static_cast<int>(theme.name) * 17));
    MeshBuilder mesh;
    switch (kind) {
    case FoliageKind::Tree:
        switch (theme.tree) {
        case TreeStyle::Broadleaf:
            Broadleaf(mesh, theme, dice);
            break;
        case TreeStyle::Pine:
            Pine(mesh, theme, dice, false);
            break;
        case TreeStyle::SnowPine:
            Pine(mesh, theme, dice, true);
            break;
        case TreeStyle::Palm:
            Palm(mesh, theme, dice);
            break;
        case TreeStyle::Crystal:
            Crystal(mesh, theme, dice, 1.0f);
            break;
        }
        break;
    case FoliageKind::Bush:
        Bush(mesh, theme, dice);
        break;
    case FoliageKind::Grass:
        Grass(mesh, theme, dice);
        break;
    }
    return mesh.Take();
}

} // namespace Pellam
