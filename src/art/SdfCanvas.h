#pragma once
/// SdfCanvas: an RGBA picture painted with signed-distance shapes. Coordinates are pixels with
/// the origin at the bottom-left corner and y up (the rows of tf::ImageData); a shape's distance
/// is negative inside. Each fill covers a pixel by clamp(0.5 - d, 0, 1) at its centre, which
/// anti-aliases edges over one pixel, and composites "over" what is there.

#include "art/MeshBuilder.h"
#include "render/DrawList2D.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace Pellam {

using Sdf = std::function<float(glm::vec2)>;
using Paint = std::function<Rgba(glm::vec2)>;

class SdfCanvas {
public:
    SdfCanvas(int width, int height);

    void Fill(const Sdf& shape, Rgba colour);
    void Fill(const Sdf& shape, const Paint& paint);
    /// Coverage falls from 1 to 0 over `blur` pixels centred on the edge (shadows, glows).
    void FillSoft(const Sdf& shape, Rgba colour, float blur);

    int width() const { return w; }
    int height() const { return h; }
    /// Straight-alpha RGBA8, version 1.
    tf::ImageData ToImage() const;

private:
    void Blend(int x, int y, Rgba colour, float coverage);

    int w, h;
    std::vector<glm::vec4> premultiplied;
};

/// Shapes and their combinations. Combined distances are exact at the edges, which is all the
/// coverage needs.
namespace sdf {
Sdf Circle(glm::vec2 centre, float radius);
Sdf RoundedBox(glm::vec2 centre, glm::vec2 half, float radius);
Sdf Capsule(glm::vec2 a, glm::vec2 b, float radius);
/// Any simple polygon, either winding.
Sdf Polygon(std::vector<glm::vec2> points);
/// A star of `points` tips; the first tip points at `rotation` radians from +y, clockwise.
Sdf Star(glm::vec2 centre, float outer, float inner, int points, float rotation = 0);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
/// Grows (positive) or shrinks the shape, rounding its corners.
Sdf Grow(Sdf a, float by);
/// A line of `width` along the shape's edge.
Sdf Outline(Sdf a, float width);
/// The shape turned by `radians` counter-clockwise about `pivot`.
Sdf Rotate(Sdf a, glm::vec2 pivot, float radians);
} // namespace sdf

/// Vertical gradient from `bottom` at y0 to `top` at y1.
Paint VerticalGradient(float y0, Rgba bottom, float y1, Rgba top);

/// The image mirrored left to right.
tf::ImageData MirrorX(const tf::ImageData& image);

} // namespace Pellam
