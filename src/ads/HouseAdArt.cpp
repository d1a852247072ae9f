/*
 * Paints pictures by laying signed distance shapes over one another on a canvas, where negative
 * distances are inside and y grows upwards. The order of the fills is the depth order: sky first,
 * then hills and ground, then the objects, so moving a fill changes what covers what. The small
 * helpers draw parts shared between pictures. The cards use fixed pixel positions for a 640 by 330
 * canvas, while the badges and the icon use fractions of their size.
 */
#include "ads/HouseAdArt.h"

#include "art/SdfCanvas.h"

#include <array>
#include <cmath>

namespace Pellam::HouseAdArt {
namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kTyre{0.08f, 0.08f, 0.10f, 1};
constexpr Rgba kRim{0.78f, 0.80f, 0.84f, 1};

/// Rolling ground: everything below a sum of sines.
Sdf Hills(float base, float amplitude, float wavelength, float phase) {
    // Captures by value, because the returned function is used after the parameters are gone.
    return [=](glm::vec2 p) {
        // The second, shorter wave breaks up the regular rhythm of the first. Together they keep
        // the crest within 1.4 amplitudes of the base: for base 150 and amplitude 26, between
        // 113.6 and 186.4.
        const float top = base + amplitude * std::sin(p.x / wavelength + phase) +
                          amplitude * 0.4f * std::sin(p.x / (wavelength * 0.37f) + phase * 2.1f);
        // The height above the crest overstates the true distance to a slope, so it is scaled
        // down; the sign, and with it the outline, stays the same.
        return (p.y - top) * 0.8f;
    };
}

void Sky(SdfCanvas& canvas, Rgba bottom, Rgba top) {
    const auto h = static_cast<float>(canvas.height());
    // A constant negative distance puts every pixel inside the shape, so the gradient covers the
    // whole canvas.
    canvas.Fill([](glm::vec2) { return -1.0f; }, VerticalGradient(0, bottom, h, top));
}

// Tyre, rim and hub are all fractions of the radius and go on in that order; the dark disc painted
// last would hide the other two.
void Wheel(SdfCanvas& canvas, glm::vec2 centre, float radius) {
    canvas.Fill(sdf::Circle(centre, radius), kTyre);
    canvas.Fill(sdf::Outline(sdf::Circle(centre, radius * 0.62f), radius * 0.12f), kRim);
    canvas.Fill(sdf::Circle(centre, radius * 0.16f), kRim);
}

/// A trial bike leaning into a wheelie, rider aboard, its back wheel at `rear`.
void Bike(SdfCanvas& canvas, glm::vec2 rear, Rgba body) {
    const float r = 34;
    // The parts hang off the two hubs, so moving rear moves the whole bike. On the bike card rear
    // is (250, 104) and front (400, 130): the front tyre's lowest point is at 96 over ground at
    // 78, which gives the wheelie.
    const glm::vec2 front = rear + glm::vec2(150, 26);
    // Darkens the three colour channels only; the alpha factor is 1.
    const Rgba dark = body * glm::vec4(0.55f, 0.55f, 0.55f, 1);
    canvas.FillSoft(sdf::Capsule(rear - glm::vec2(0, r + 2), front - glm::vec2(0, r + 2), 10),
                    {0, 0, 0, 0.25f}, 10);
    Wheel(canvas, rear, r);
    Wheel(canvas, front, r);
    canvas.Fill(sdf::Capsule(rear, rear + glm::vec2(62, 22), 7), kRim);    // swingarm
    canvas.Fill(sdf::Capsule(front, front + glm::vec2(-30, 78), 6), kRim); // fork
    canvas.Fill(sdf::Polygon({rear + glm::vec2(40, 30), rear + glm::vec2(118, 48), rear + glm::vec2(128, 90),
                              rear + glm::vec2(78, 84), rear + glm::vec2(30, 62)}),
                body);                                                                      // tank and frame
    canvas.Fill(sdf::Capsule(rear + glm::vec2(10, 62), rear + glm::vec2(70, 80), 9), dark); // seat
    canvas.Fill(sdf::Capsule(rear + glm::vec2(84, 40), rear + glm::vec2(108, 54), 12), dark);    // engine
    canvas.Fill(sdf::Capsule(front + glm::vec2(-30, 78), front + glm::vec2(-52, 96), 5), kTyre); // bars
    // Rider: legs, body, arms, helmet.
    canvas.Fill(sdf::Capsule(rear + glm::vec2(60, 80), rear + glm::vec2(90, 52), 10),
                {0.15f, 0.18f, 0.28f, 1});
    canvas.Fill(sdf::Capsule(rear + glm::vec2(58, 84), rear + glm::vec2(84, 140), 15),
                {0.95f, 0.95f, 0.97f, 1});
    canvas.Fill(sdf::Capsule(rear + glm::vec2(82, 132), front + glm::vec2(-52, 96), 7),
                {0.95f, 0.95f, 0.97f, 1});
    // The helmet takes the bike's colour, so rider and machine match on any paint.
    canvas.Fill(sdf::Circle(rear + glm::vec2(94, 162), 20), body);
    canvas.Fill(sdf::RoundedBox(rear + glm::vec2(104, 160), {10, 7}, 4),
                {0.10f, 0.12f, 0.18f, 0.95f}); // visor
}

void SpeedLines(SdfCanvas& canvas, glm::vec2 from) {
    for (int i = 0; i < 4; ++i) {
        // Each line starts 20 further left and 30 higher than the one before and is 12 shorter, so
        // the lengths run 90, 78, 66, 54.
        const glm::vec2 a = from + glm::vec2(-20.0f * i, 30.0f * i);
        canvas.Fill(sdf::Capsule(a, a - glm::vec2(90 - 12.0f * i, 0), 3), {1, 1, 1, 0.55f});
    }
}

} // namespace

Rgba BikeColour(int colourIndex) {
    constexpr std::array<Rgba, 6> colours = {{{0.90f, 0.22f, 0.18f, 1},
                                              {0.16f, 0.48f, 0.92f, 1},
                                              {0.98f, 0.68f, 0.10f, 1},
                                              {0.20f, 0.72f, 0.34f, 1},
                                              {0.62f, 0.28f, 0.86f, 1},
                                              {0.10f, 0.74f, 0.78f, 1}}};
    const auto count = static_cast<int>(colours.size());
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 gives 5 and 8 gives 2. Without that a negative index would turn
    // into a huge unsigned one.
    return colours[static_cast<std::size_t>(((colourIndex % count) + count) % count)];
}

tf::ImageData BikeCard(Rgba bodyColour) {
    SdfCanvas canvas(kCardWidth, kCardHeight);
    Sky(canvas, {0.99f, 0.80f, 0.52f, 1}, {0.36f, 0.62f, 0.94f, 1});
    canvas.FillSoft(sdf::Circle({520, 250}, 46), {1, 0.96f, 0.80f, 0.9f}, 30);
    canvas.Fill(Hills(150, 26, 70, 0.6f), {0.42f, 0.60f, 0.78f, 1});
    canvas.Fill(Hills(105, 18, 48, 2.0f), {0.30f, 0.56f, 0.36f, 1});
    // The ground climbs gently, from 62 at the left edge to 87.6 at x 640.
    canvas.Fill([](glm::vec2 p) { return p.y - (62 + p.x * 0.04f); }, {0.48f, 0.36f, 0.26f, 1});
    // The same line with its distance folded by abs gives a band reaching 3 above and below the
    // surface, a darker edge to the road.
    canvas.Fill([](glm::vec2 p) { return std::abs(p.y - (62 + p.x * 0.04f)) - 3; }, {0.36f, 0.26f, 0.18f, 1});
    SpeedLines(canvas, {180, 110});
    Bike(canvas, {250, 104}, bodyColour);
    return canvas.ToImage();
}

tf::ImageData LevelCard() {
    SdfCanvas canvas(kCardWidth, kCardHeight);
    Sky(canvas, {0.98f, 0.55f, 0.36f, 1}, {0.28f, 0.22f, 0.52f, 1});
    canvas.FillSoft(sdf::Circle({130, 150}, 60), {1, 0.86f, 0.55f, 0.95f}, 24);
    canvas.Fill(Hills(140, 30, 60, 1.3f), {0.36f, 0.24f, 0.42f, 1});
    const Rgba earth{0.30f, 0.20f, 0.22f, 1};
    canvas.Fill(Hills(70, 10, 80, 0.2f), earth);
    // The loop and the ramp up to it.
    canvas.Fill(sdf::Outline(sdf::Circle({400, 150}, 80), 9), {0.95f, 0.78f, 0.36f, 1});
    // The ramp rises from 60 to 100 and ends at x 330, just past the loop's left side at 320.
    canvas.Fill(sdf::Polygon({{190, 60}, {330, 60}, {330, 100}}), earth);
    canvas.Fill(sdf::RoundedBox({400, 66}, {120, 8}, 4), earth);
    // Checkpoint flag.
    canvas.Fill(sdf::Capsule({560, 70}, {560, 170}, 3), kWhite);
    canvas.Fill(sdf::Polygon({{562, 170}, {610, 155}, {562, 140}}), {0.92f, 0.20f, 0.22f, 1});
    // The stars stand at x 340, 400 and 460, centred over the loop, with the middle one 12 higher.
    for (int i = 0; i < 3; ++i)
        canvas.Fill(sdf::Star({340.0f + 60.0f * i, 275.0f + (i == 1 ? 12.0f : 0.0f)}, 24, 11, 5),
                    {1.0f, 0.84f, 0.18f, 1});
    return canvas.ToImage();
}

tf::ImageData Backdrop() {
    // Four pixels of width are enough, since the colour changes only with height.
    SdfCanvas canvas(4, 256);
    Sky(canvas, {0.05f, 0.05f, 0.10f, 0.97f}, {0.16f, 0.10f, 0.30f, 0.97f});
    return canvas.ToImage();
}

tf::ImageData CloseBadge(int size) {
    SdfCanvas canvas(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 c(s / 2);
    // A radius of 0.48 rather than 0.5 leaves a thin border for the soft edge: at size 110 the
    // disc reaches 52.8 of the available 55.
    canvas.Fill(sdf::Circle(c, s * 0.48f), {0.05f, 0.06f, 0.10f, 0.85f});
    canvas.Fill(sdf::Outline(sdf::Circle(c, s * 0.44f), s * 0.03f), {1, 1, 1, 0.8f});
    // The arms reach this far along both axes, 18.7 at size 110, which keeps the cross well inside
    // the ring.
    const float arm = s * 0.17f;
    canvas.Fill(sdf::Union(sdf::Capsule(c - glm::vec2(arm), c + glm::vec2(arm), s * 0.05f),
                           sdf::Capsule(c + glm::vec2(-arm, arm), c + glm::vec2(arm, -arm), s * 0.05f)),
                kWhite);
    return canvas.ToImage();
}

tf::ImageData CountdownBadge(int size) {
    SdfCanvas canvas(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 c(s / 2);
    canvas.Fill(sdf::Circle(c, s * 0.48f), {0.05f, 0.06f, 0.10f, 0.75f});
    canvas.Fill(sdf::Outline(sdf::Circle(c, s * 0.42f), s * 0.04f), {1.0f, 0.74f, 0.22f, 1});
    return canvas.ToImage();
}

tf::ImageData AppIcon(Rgba colour, int size) {
    SdfCanvas canvas(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 c(s / 2);
    // The tile shades from 60 percent of the colour at the bottom to the full colour at the top.
    canvas.Fill(sdf::RoundedBox(c, glm::vec2(s * 0.48f), s * 0.2f),
                VerticalGradient(0, colour * glm::vec4(0.6f, 0.6f, 0.6f, 1), s, colour));
    // Set slightly low to leave space for the bar above: at size 100 the wheel's top is at 72 and
    // the bar's centre line at 80.
    Wheel(canvas, c - glm::vec2(0, s * 0.04f), s * 0.26f);
    canvas.Fill(
        sdf::Capsule(c + glm::vec2(-s * 0.3f, s * 0.3f), c + glm::vec2(s * 0.3f, s * 0.3f), s * 0.035f),
        {1, 1, 1, 0.9f});
    return canvas.ToImage();
}

tf::ImageData AdChoicesBadge(int size) {
    SdfCanvas canvas(size, size);
    const float s = static_cast<float>(size);
    canvas.Fill(sdf::Circle(glm::vec2(s / 2), s * 0.46f), {1, 1, 1, 0.95f});
    // The corners lie at most 0.29 of the size from the centre, inside the white disc's 0.46.
    canvas.Fill(sdf::Polygon({{s * 0.36f, s * 0.25f}, {s * 0.36f, s * 0.75f}, {s * 0.74f, s * 0.5f}}),
                {0.0f, 0.62f, 0.86f, 1});
    return canvas.ToImage();
}

} // namespace Pellam::HouseAdArt
