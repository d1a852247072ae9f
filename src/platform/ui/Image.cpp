/*
 * Turns an image's rectangle and sprite into coloured, textured geometry for a UiMeshBuilder.
 * Populate() rejects empty rectangles, then hands over to one method per image type. The sliced
 * path falls back to the simple one when there is no border to keep, and the filled path passes
 * radial fills on to PopulateRadial(). Each path reads activeSprite(), so an override sprite
 * replaces the normal one everywhere, and without a sprite the same shapes are drawn with a null
 * texture.
 */
#include "ui/Image.h"

#include "ui/RectTransform.h"
#include "ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tf {

namespace {

const std::shared_ptr<const ImageData> kNoTexture;

/// Maps a point of `area` to the matching point of `uv`.
glm::vec2 UvAt(const Rect& area, const Rect& uv, glm::vec2 p) {
    // The lower bound on the size avoids a division by zero. With an area from x 10 to 110 and uv
    // from 0.5 to 1, x = 60 gives t = 0.5 and u = 0.75.
    const glm::vec2 t = (p - area.min()) / glm::max(area.size(), glm::vec2(1e-6f));
    return uv.min() + t * uv.size();
}

} // namespace

void Image::SetNativeSize() {
    const auto& current = activeSprite();
    if (!current) return;
    RectTransform& rect = rectTransform();
    // Brings both anchors to one point, so that the size delta alone sets the size.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(current->size());
}

void Image::Populate(UiMeshBuilder& mesh, const UiDrawContext&) {
    const Rect area = rectTransform().rect();
    // Also keeps the divisions by the area's height further down away from zero.
    if (area.width <= 0 || area.height <= 0) return;
    switch (type) {
    case ImageType::Simple:
        PopulateSimple(mesh, area);
        break;
    case ImageType::Sliced:
        PopulateSliced(mesh, area);
        break;
    case ImageType::Filled:
        PopulateFilled(mesh, area);
        break;
    }
}

void Image::PopulateSimple(UiMeshBuilder& mesh, const Rect& area) const {
    const auto& current = activeSprite();
    Rect drawn = area;
    if (preserveAspect && current && current->rect.height > 0 && current->rect.width > 0) {
        // Fit inside the rectangle, aligned by the pivot like the rectangle itself.
        const float aspect = current->rect.width / current->rect.height;
        // The side that runs out first decides: a 200 x 100 sprite in a 300 x 100 area is limited
        // by height and stays 200 x 100. With a pivot of 0.5 the spare 100 units are split evenly
        // left and right.
        const glm::vec2 size = area.width / area.height > aspect
                                   ? glm::vec2(area.height * aspect, area.height)
                                   : glm::vec2(area.width, area.width / aspect);
        const glm::vec2 pivot = rectTransform().pivot();
        const glm::vec2 origin = area.min() + (area.size() - size) * pivot;
        drawn = {origin.x, origin.y, size.x, size.y};
    }
    mesh.AddQuad(current ? current->texture : kNoTexture, drawn, current ? current->uv() : Rect{0, 0, 1, 1},
                 drawColor());
}

void Image::PopulateSliced(UiMeshBuilder& mesh, const Rect& area) const {
    const auto& current = activeSprite();
    if (!current || current->border == glm::vec4(0.0f)) return PopulateSimple(mesh, area);
    // A multiplier of zero or less counts as 1. At 2, a 20 pixel border is drawn 10 units wide.
    const float perUnit = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    glm::vec4 border = current->border / perUnit; // left, bottom, right, top
    // Borders wider than the rectangle shrink together, as a too-small panel would look.
    const float sx = border.x + border.z > area.width ? area.width / (border.x + border.z) : 1.0f;
    const float sy = border.y + border.w > area.height ? area.height / (border.y + border.w) : 1.0f;
    // Each axis shrinks by itself: borders of 30 + 30 in a width of 40 become 20 + 20, leaving a
    // middle column of no width that the loop skips.
    border *= glm::vec4(sx, sy, sx, sy);

    const Rect uv = current->uv();
    const glm::vec2 texSize(static_cast<float>(current->texture->width),
                            static_cast<float>(current->texture->height));
    // Taken from the sprite's own border, not the scaled one, so a shrunken corner still shows its
    // whole picture.
    const glm::vec4 uvBorder = current->border / glm::vec4(texSize, texSize);
    // Four cut lines per axis bound three cells; cell i lies between entries i and i + 1, in
    // position and uv alike.
    const float xs[4] = {area.x, area.x + border.x, area.max().x - border.z, area.max().x};
    const float ys[4] = {area.y, area.y + border.y, area.max().y - border.w, area.max().y};
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.max().x - uvBorder.z, uv.max().x};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.max().y - uvBorder.w, uv.max().y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect cell = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
            if (cell.width <= 0 || cell.height <= 0) continue;
            mesh.AddQuad(current->texture, cell, Rect::MinMax({us[i], vs[j]}, {us[i + 1], vs[j + 1]}),
                         drawColor());
        }
}

void Image::PopulateFilled(UiMeshBuilder& mesh, const Rect& area) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const auto& current = activeSprite();
    const Rect uv = current ? current->uv() : Rect{0, 0, 1, 1};
    if (fillMethod == FillMethod::Radial360) return PopulateRadial(mesh, area, uv);

    Rect part = area;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = area.width * amount;
        // Only origin 1 moves the part to the far edge. A quarter of a 200 wide area is 50 wide,
        // starting at 0 or, from the right, at 150.
        if (fillOrigin == 1) part.x = area.max().x - part.width;
    } else {
        part.height = area.height * amount;
        if (fillOrigin == 1) part.y = area.max().y - part.height;
    }
    // Cuts the uv by the same share, so filling uncovers the picture instead of squeezing it.
    const Rect partUv = Rect::MinMax(UvAt(area, uv, part.min()), UvAt(area, uv, part.max()));
    mesh.AddQuad(current ? current->texture : kNoTexture, part, partUv, drawColor());
}

// A fan from the centre: the swept angle is cut at the rectangle's corners, so every slice ends on
// one straight edge and the triangles cover the filled part exactly.
void Image::PopulateRadial(UiMeshBuilder& mesh, const Rect& area, const Rect& uv) const {
    constexpr float kPi = 3.14159265358979f;
    const float originAngles[4] = {-kPi / 2, 0.0f, kPi / 2, kPi}; // bottom, right, top, left
    const float start = originAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise from the right, so a clockwise fill has a negative sweep.
    const float sweep = 2 * kPi * std::clamp(fillAmount, 0.0f, 1.0f) * (fillClockwise ? -1.0f : 1.0f);
    const glm::vec2 centre = area.center();
    const glm::vec2 half = area.size() * 0.5f;

    std::vector<float> angles{start, start + sweep};
    const glm::vec2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    for (const glm::vec2& c : corners) {
        const float a = std::atan2(c.y, c.x);
        // The sweep may leave atan2's range of -pi to pi by more than half a turn, so each corner
        // is also tried whole turns away.
        for (int turn = -2; turn <= 2; ++turn) {
            const float candidate = a + static_cast<float>(turn) * 2 * kPi;
            // The product is negative only strictly between the two ends, whichever way the sweep
            // runs; a corner exactly on an end is not added twice. A clockwise quarter from the
            // bottom of a square runs from -pi/2 to -pi and picks up the lower-left corner at
            // -3pi/4.
            if ((candidate - start) * (candidate - start - sweep) < 0) angles.push_back(candidate);
        }
    }
    // Ascending order makes neighbours share a triangle and gives both fill directions the same
    // winding.
    std::sort(angles.begin(), angles.end());
    auto edgePoint = [&](float a) {
        const glm::vec2 dir(std::cos(a), std::sin(a));
        // Distance along the ray to the vertical edge; a huge value stands in when the ray runs
        // parallel to it, so the other edge wins.
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
        return centre + dir * std::min(tx, ty);
    };
    const glm::vec4 colour = drawColor();
    std::vector<UiVertex> vertices{{centre, UvAt(area, uv, centre), colour}};
    std::vector<std::uint32_t> indices;
    // Vertex 0 is the centre and angle i becomes vertex i + 1, so each triangle joins the previous
    // edge point to the current one.
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const glm::vec2 p = edgePoint(angles[i]);
        vertices.push_back({p, UvAt(area, uv, p), colour});
        if (i > 0)
            indices.insert(indices.end(),
                           {0, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
    }
    const auto& current = activeSprite();
    mesh.Add(current ? current->texture : kNoTexture, vertices, indices);
}

} // namespace tf
