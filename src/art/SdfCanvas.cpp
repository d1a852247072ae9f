/*
 * Paints shapes given as distance functions into a float buffer and converts the result to 8-bit
 * pixels. Each fill evaluates its shape at every pixel centre, turns the distance into coverage
 * and blends the colour over what earlier fills left, so the order of fills matters. The buffer
 * holds colour already multiplied by alpha, and ToImage divides it out again. The shape functions
 * return closures that own copies of their inputs, so combined shapes can outlive the parts they
 * were made from.
 */
#include "art/SdfCanvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Pellam {

SdfCanvas::SdfCanvas(int width, int height)
    : w(std::max(width, 1)), h(std::max(height, 1)),
      premultiplied(static_cast<std::size_t>(w) * h, glm::vec4(0.0f)) {}

// Adds premultiplied colour "over" the pixel. Two half-covered fills of opaque red leave alpha
// 0.5, then 0.5 + 0.5 * 0.5 = 0.75. The position is not checked, so callers must stay inside the
// canvas.
void SdfCanvas::Blend(int x, int y, Rgba colour, float coverage) {
    const float a = colour.a * coverage;
    if (a <= 0) return;
    glm::vec4& dst = premultiplied[static_cast<std::size_t>(y) * w + x];
    dst = glm::vec4(glm::vec3(colour) * a, a) + dst * (1.0f - a);
}

void SdfCanvas::Fill(const Sdf& shape, Rgba colour) {
    Fill(shape, [colour](glm::vec2) { return colour; });
}

void SdfCanvas::Fill(const Sdf& shape, const Paint& paint) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float coverage = glm::clamp(0.5f - shape(p), 0.0f, 1.0f);
            // The paint is only evaluated where the shape covers something.
            if (coverage > 0) Blend(x, y, paint(p), coverage);
        }
}

void SdfCanvas::FillSoft(const Sdf& shape, Rgba colour, float blur) {
    // One pixel is the edge width of a plain Fill, and the minimum also keeps the division by
    // `blur` away from zero.
    blur = std::max(blur, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float t = glm::clamp(0.5f - d / blur, 0.0f, 1.0f);
            // Smoothstep eases both ends of the falloff: with blur 8, a point 2 pixels outside has
            // t = 0.25 and coverage of about 0.16.
            Blend(x, y, colour, t * t * (3 - 2 * t));
        }
}

tf::ImageData SdfCanvas::ToImage() const {
    tf::ImageData image;
    image.width = w;
    image.height = h;
    image.rgba.resize(premultiplied.size() * 4);
    for (std::size_t i = 0; i < premultiplied.size(); ++i) {
        const glm::vec4 p = premultiplied[i];
        // An untouched pixel has zero alpha and becomes transparent black instead of 0 / 0. A
        // stored (0.5, 0, 0, 0.5) comes out as 255, 0, 0, 128.
        const glm::vec3 straight = p.a > 0 ? glm::vec3(p) / p.a : glm::vec3(0.0f);
        const glm::vec4 out(glm::clamp(straight, 0.0f, 1.0f), glm::clamp(p.a, 0.0f, 1.0f));
        for (int k = 0; k < 4; ++k)
            image.rgba[i * 4 + k] = static_cast<std::uint8_t>(std::lround(out[k] * 255.0f));
    }
    image.version = 1;
    return image;
}

namespace sdf {

Sdf Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::distance(p, centre) - radius; };
}

Sdf RoundedBox(glm::vec2 centre, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) {
        // `half` includes the rounding, so q is measured from a core box smaller by `radius`. With
        // half (10, 6) and radius 2, a point 12 to the right of the centre has q = (4, -4) and
        // distance 4 - 2 = 2.
        const glm::vec2 q = glm::abs(p - centre) - half + radius;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// Distance to the nearest point of the segment, less the radius. The ends must differ, as their
// squared distance is a divisor.
Sdf Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        const float t = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * t) - radius;
    };
}

Sdf Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        // Distance to the nearest edge, signed by the crossing count (works for either winding).
        float d = glm::dot(p - v[0], p - v[0]);
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            const glm::vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // The two strict comparisons count a corner shared by two edges consistently and skip
            // level edges, so the division by the y difference is never by zero.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}

Sdf Star(glm::vec2 centre, float outer, float inner, int points, float rotation) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate at half the tip spacing: five points give ten corners
        // 36 degrees apart.
        const float angle = rotation + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + r * glm::vec2(std::sin(angle), std::cos(angle)));
    }
    return Polygon(std::move(corners));
}

Sdf Union(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b swaps its inside and outside, so what remains is inside a and outside b.
Sdf Subtract(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Sdf Grow(Sdf a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}
Sdf Outline(Sdf a, float width) {
    return [=](glm::vec2 p) { return std::abs(a(p)) - width * 0.5f; };
}
// Turns the sample point backwards instead of the shape forwards. For a quarter turn, the point
// just above the pivot reads the shape just right of it.
Sdf Rotate(Sdf a, glm::vec2 pivot, float radians) {
    const float c = std::cos(-radians), s = std::sin(-radians);
    return [=](glm::vec2 p) {
        const glm::vec2 q = p - pivot;
        return a(pivot + glm::vec2(c * q.x - s * q.y, s * q.x + c * q.y));
    };
}

} // namespace sdf

// y0 and y1 must differ; outside their span the nearer end's colour holds.
Paint VerticalGradient(float y0, Rgba bottom, float y1, Rgba top) {
    return [=](glm::vec2 p) { return glm::mix(bottom, top, glm::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

tf::ImageData MirrorX(const tf::ImageData& image) {
    // Reads from the source and writes to a copy, so no pixel is overwritten before it is read.
    // The copy also keeps the source's version.
    tf::ImageData out = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int k = 0; k < 4; ++k)
                out.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + k] =
                    image.rgba[(static_cast<std::size_t>(y) * image.width + (image.width - 1 - x)) * 4 + k];
    return out;
}

} // namespace Pellam
