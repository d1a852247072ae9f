/*
 * Paints UI sprites as stacks of filled signed-distance shapes, where later fills cover earlier
 * ones, so the steps in each function run from back to front: shadow or dark edge first, then
 * face, then shine. Shapes are placed in pixels from the canvas centre with y pointing up, and
 * their fixed sizes go with the sprite sizes that InfoOf gives. The arrow, pause and control
 * drawings join their parts into one shape for Glyph, and the round controls lay down ControlBase
 * before that.
 */
#include "art/UiDrawing.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Pellam {
namespace {

glm::vec2 Centre(const SdfCanvas& c) {
    return {c.width() * 0.5f, c.height() * 0.5f};
}

// A factor above 1 brightens: the top of the panel uses 1.25, which turns its blue of 0.27 into
// about 0.34. Alpha is kept, so a translucent colour stays as translucent as it was.
Rgba Darker(Rgba c, float f) {
    return {glm::vec3(c) * f, c.a};
}

constexpr Rgba kHighlight{1, 1, 1, 0.28f};

/// A white glyph with a dark rim, so it reads on any background.
void Glyph(SdfCanvas& canvas, const UiPalette& p, const Sdf& shape, float rim = 2.5f) {
    // The grown shape has to go first; filled second, it would cover the glyph.
    canvas.Fill(sdf::Grow(shape, rim), p.glyphEdge);
    canvas.Fill(shape, p.glyph);
}

/// The round base of the race controls.
void ControlBase(SdfCanvas& canvas, const UiPalette& p, Rgba colour) {
    const glm::vec2 c = Centre(canvas);
    // On a 128-pixel control canvas this is 57.6, which leaves 6.4 pixels around the disc for the
    // shadow's offset and soft edge.
    const float r = canvas.width() * 0.45f;
    canvas.FillSoft(sdf::Circle(c + glm::vec2(0, -3), r), p.shadow, 6);
    canvas.Fill(sdf::Circle(c, r), colour);
    canvas.Fill(sdf::Outline(sdf::Circle(c, r - 3), 4), {1, 1, 1, 0.75f});
}

} // namespace

void DrawPanel(SdfCanvas& canvas, const UiPalette& p) {
    const glm::vec2 c = Centre(canvas);
    const glm::vec2 half = c - 8.0f; // room for the shadow
    canvas.FillSoft(sdf::RoundedBox(c + glm::vec2(0, -4), half, 20), p.shadow, 8);
    canvas.Fill(sdf::RoundedBox(c, half, 20), p.panelEdge);
    // Half-size and corner radius both shrink by 4, on a 96-pixel canvas from 40 and 20 to 36 and
    // 16, so the border keeps its width round the corners.
    const glm::vec2 inner = half - 4.0f;
    canvas.Fill(sdf::RoundedBox(c, inner, 16),
                VerticalGradient(c.y - inner.y, p.panel, c.y + inner.y, Darker(p.panel, 1.25f)));
}

void DrawButton(SdfCanvas& canvas, const UiPalette& p, bool pressed) {
    const glm::vec2 c = Centre(canvas);
    const glm::vec2 half = c - glm::vec2(6, 10);
    const float lip = pressed ? 2.0f : 6.0f; // how far the face stands above its base
    const glm::vec2 face = c + glm::vec2(0, pressed ? -2.0f : 2.0f);
    canvas.FillSoft(sdf::RoundedBox(c + glm::vec2(0, -6), half, 18), p.shadow, pressed ? 4.0f : 8.0f);
    // The base lands at c.y - 4 in both states (2 - 6 or -2 - 2): a press lowers only the face, by
    // 4 pixels.
    canvas.Fill(sdf::RoundedBox(face - glm::vec2(0, lip), half, 18), p.buttonLip);
    const float shade = pressed ? 0.82f : 1.0f;
    canvas.Fill(sdf::RoundedBox(face, half, 18),
                VerticalGradient(face.y - half.y, Darker(p.buttonBottom, shade), face.y + half.y,
                                 Darker(p.buttonTop, shade)));
    if (!pressed)
        canvas.Fill(sdf::RoundedBox(face + glm::vec2(0, half.y * 0.5f), {half.x - 8, half.y * 0.35f}, 10),
                    kHighlight);
}

void DrawCoin(SdfCanvas& canvas, const UiPalette& p) {
    const glm::vec2 c = Centre(canvas);
    canvas.Fill(sdf::Circle(c, 29), p.goldDark);
    // Smaller by 3.5 but raised by 1.5, the face leaves 2 pixels of dark rim at the top and 5 at
    // the bottom, which reads as thickness.
    canvas.Fill(sdf::Circle(c + glm::vec2(0, 1.5f), 25.5f), p.gold);
    canvas.Fill(sdf::Outline(sdf::Circle(c, 19), 2.5f), p.goldDark);
    canvas.Fill(sdf::Star(c, 11, 5, 5), p.goldDark);
    canvas.Fill(sdf::Rotate(sdf::Capsule(c + glm::vec2(-14, 10), c + glm::vec2(-6, 17), 2.5f), c, 0),
                kHighlight);
}

void DrawStar(SdfCanvas& canvas, const UiPalette& p, bool filled) {
    const glm::vec2 c = Centre(canvas) + glm::vec2(0, -1.5f);
    const Sdf star = sdf::Grow(sdf::Star(c, 27, 12, 5), 1.5f); // slightly rounded tips
    canvas.Fill(star, filled ? p.starEdge : Darker(p.starEmpty, 0.6f));
    // Shrinks the star that was already grown by 1.5, so 3.5 pixels of edge stay visible around
    // the face.
    canvas.Fill(sdf::Grow(star, -3.5f), filled ? p.star : p.starEmpty);
    if (filled) canvas.Fill(sdf::Capsule(c + glm::vec2(-5, 9), c + glm::vec2(-2, 14), 2), kHighlight);
}

void DrawLock(SdfCanvas& canvas, const UiPalette& p) {
    const glm::vec2 c = Centre(canvas);
    const glm::vec2 top = c + glm::vec2(0, 6);
    // The shackle: the upper half of a ring with two straight legs into the body.
    const Sdf ring =
        sdf::Intersect(sdf::Outline(sdf::Circle(top, 12), 6), [y = top.y](glm::vec2 q) { return y - q.y; });
    const Sdf legs = sdf::Union(sdf::RoundedBox(top + glm::vec2(-12, -6), {3, 6}, 0),
                                sdf::RoundedBox(top + glm::vec2(12, -6), {3, 6}, 0));
    canvas.Fill(sdf::Grow(sdf::Union(ring, legs), 1.5f), p.lockDark);
    canvas.Fill(sdf::Union(ring, legs), p.lock);
    // The body's top edge is 16 - 10 = 6 above the canvas centre, level with the cut of the half
    // ring, so filling it after the shackle hides the legs.
    const glm::vec2 body = c + glm::vec2(0, -10);
    canvas.Fill(sdf::RoundedBox(body, {21, 16}, 6), p.lockDark);
    canvas.Fill(sdf::RoundedBox(body + glm::vec2(0, 1), {18.5f, 13.5f}, 4.5f),
                VerticalGradient(body.y - 14, Darker(p.gold, 0.85f), body.y + 14, p.gold));
    canvas.Fill(sdf::Union(sdf::Circle(body + glm::vec2(0, 3), 4.5f),
                           sdf::RoundedBox(body + glm::vec2(0, -3), {2, 5}, 1)),
                p.lockDark);
}

void DrawVideo(SdfCanvas& canvas, const UiPalette& p) {
    const glm::vec2 c = Centre(canvas);
    canvas.Fill(sdf::RoundedBox(c + glm::vec2(0, -2), {29, 21}, 9), Darker(p.video, 0.6f));
    canvas.Fill(sdf::RoundedBox(c, {29, 21}, 9), p.video);
    // The triangle runs from -7 to 12, yet the mean of its corners is at about -0.7, so it looks
    // centred.
    canvas.Fill(
        sdf::Grow(sdf::Polygon({c + glm::vec2(-7, -11), c + glm::vec2(-7, 11), c + glm::vec2(12, 0)}), 1.5f),
        p.glyph);
}

void DrawCard(SdfCanvas& canvas, const UiPalette& p) {
    const glm::vec2 c = Centre(canvas);
    // Both cards turn about the canvas centre, not their own, and the opposite angles fan them
    // out.
    const Sdf back = sdf::Rotate(sdf::RoundedBox(c + glm::vec2(6, 2), {15, 21}, 4), c, -0.3f);
    canvas.Fill(sdf::Grow(back, 2), p.glyphEdge);
    canvas.Fill(back, Darker(p.card, 0.7f));
    const Sdf front = sdf::Rotate(sdf::RoundedBox(c + glm::vec2(-4, -1), {15, 21}, 4), c, 0.12f);
    canvas.Fill(sdf::Grow(front, 2), p.glyphEdge);
    canvas.Fill(front, p.glyph);
    // The inset of 3 leaves the glyph colour showing as the card's border.
    canvas.Fill(sdf::Grow(front, -3), p.card);
    canvas.Fill(sdf::Star(c + glm::vec2(-4, -1), 8, 3.5f, 5, 0.12f), p.gold);
}

void DrawArrowRight(SdfCanvas& canvas, const UiPalette& p) {
    const glm::vec2 c = Centre(canvas);
    // One union for both arms: with a Glyph call for each, the second dark rim would cut across
    // the first arm.
    const Sdf chevron = sdf::Union(sdf::Capsule(c + glm::vec2(-8, 17), c + glm::vec2(9, 0), 6),
                                   sdf::Capsule(c + glm::vec2(9, 0), c + glm::vec2(-8, -17), 6));
    Glyph(canvas, p, chevron);
}

void DrawPause(SdfCanvas& canvas, const UiPalette& p) {
    const glm::vec2 c = Centre(canvas);
    // The bars' inner sides are at -4 and 4; after a rim of 2.5 on each, a gap of 3 pixels
    // remains.
    Glyph(canvas, p,
          sdf::Union(sdf::RoundedBox(c + glm::vec2(-10, 0), {6, 20}, 3),
                     sdf::RoundedBox(c + glm::vec2(10, 0), {6, 20}, 3)));
}

void DrawPedal(SdfCanvas& canvas, const UiPalette& p, bool throttle) {
    ControlBase(canvas, p, throttle ? p.throttle : p.brake);
    const glm::vec2 c = Centre(canvas);
    const float dir = throttle ? 1.0f : -1.0f;
    // x is the arrow's middle, with the base 12 behind it and the tip 12 ahead along dir. The
    // throttle's arrows span -23 to 1 and -1 to 23 before growing, so they overlap slightly; dir =
    // -1 mirrors them for the brake.
    auto arrow = [&](float x) {
        return sdf::Grow(sdf::Polygon({c + glm::vec2(x - dir * 12, -18), c + glm::vec2(x - dir * 12, 18),
                                       c + glm::vec2(x + dir * 12, 0)}),
                         2.5f);
    };
    Glyph(canvas, p, sdf::Union(arrow(-11 * dir), arrow(11 * dir)), 2);
}

void DrawLeanBack(SdfCanvas& canvas, const UiPalette& p) {
    ControlBase(canvas, p, p.lean);
    const glm::vec2 c = Centre(canvas);
    const float r = 28, from = glm::radians(-50.0f), to = glm::radians(190.0f);
    // The ring between two radial cuts; the point (c + far ahead at mid-angle) picks the long side.
    const glm::vec2 a(std::cos(from), std::sin(from)), b(std::cos(to), std::sin(to));
    const Sdf arc = sdf::Intersect(sdf::Outline(sdf::Circle(c, r), 11), [=](glm::vec2 q) {
        const glm::vec2 d = q - c;
        const float pastFrom = a.x * d.y - a.y * d.x; // > 0: counter-clockwise of `from`
        const float beforeTo = d.x * b.y - d.y * b.x; // > 0: clockwise of `to`
        // Negative means inside, so a point is kept if it passes either test. The sweep is 240
        // degrees, more than a half turn, and demanding both tests would lose its ends: at 0
        // degrees only pastFrom is positive. In the gap, at 250 degrees, both are negative.
        return -std::max(pastFrom, beforeTo);
    });
    // b turned a quarter counter-clockwise, the direction of travel at the arc's end; at 190
    // degrees it points almost straight down.
    const glm::vec2 tangent(-b.y, b.x);
    const glm::vec2 end = c + b * r;
    const Sdf head = sdf::Polygon({end + b * 15.0f, end - b * 15.0f, end + tangent * 17.0f});
    Glyph(canvas, p, sdf::Union(arc, sdf::Grow(head, 1.0f)), 2);
}

} // namespace Pellam
