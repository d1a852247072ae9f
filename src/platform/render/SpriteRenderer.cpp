/*
 * Draws a sprite as a quad whose mesh is rebuilt only when an input that shapes it changes.
 * CollectDraws packs those inputs into a Key, calls Rebuild if it differs from the last one built,
 * then refreshes the material and appends one draw. Colour and sorting order stay out of the key
 * because the mesh does not hold them.
 */
#include "render/SpriteRenderer.h"

#include "engine/Transform.h"

#include <algorithm>

namespace tf {

namespace {

glm::vec4 PixelRect(const WorldSprite& sprite) {
    if (sprite.rect.z > 0 && sprite.rect.w > 0) return sprite.rect;
    if (sprite.texture) return {0, 0, sprite.texture->width, sprite.texture->height};
    return {0, 0, sprite.pixelsPerUnit, sprite.pixelsPerUnit}; // a plain sprite is one unit square
}

} // namespace

glm::vec2 SpriteRenderer::Size() const {
    const glm::vec4 r = PixelRect(sprite);
    // A 200 pixel rect at 100 pixels per unit is 2 units wide; the floor avoids dividing by zero.
    return glm::vec2(r.z, r.w) / std::max(sprite.pixelsPerUnit, 1e-3f);
}

void SpriteRenderer::Rebuild() {
    const glm::vec4 r = PixelRect(sprite);
    Mesh mesh = Mesh::Quad(Size(), sprite.pivot);
    const glm::vec2 texSize =
        sprite.texture ? glm::vec2(std::max(sprite.texture->width, 1), std::max(sprite.texture->height, 1))
                       : glm::vec2(r.z, r.w);
    for (glm::vec2& uv : mesh.uvs) {
        glm::vec2 corner = uv;
        if (flipX) corner.x = 1 - corner.x;
        if (flipY) corner.y = 1 - corner.y;
        // In a 256 pixel wide texture, a rect at x 64 of width 64 spans u 0.25 to 0.5, or 0.5 to
        // 0.25 with flipX.
        uv = (glm::vec2(r.x, r.y) + corner * glm::vec2(r.z, r.w)) / texSize;
    }
    if (!quad) quad = std::make_shared<Mesh>();
    // The move overwrites the version, so it is carried over and raised to mark the geometry as
    // changed.
    const std::uint32_t version = quad->version;
    *quad = std::move(mesh);
    quad->version = version + 1;
}

void SpriteRenderer::CollectDraws(const CameraView& view, std::vector<DrawItem>& out) {
    // Width and height are compared too, since an image can be resized behind the same pointer.
    const Key key{sprite.texture.get(),
                  sprite.texture ? sprite.texture->width : 0,
                  sprite.texture ? sprite.texture->height : 0,
                  sprite.rect,
                  sprite.pixelsPerUnit,
                  sprite.pivot,
                  flipX,
                  flipY};
    if (!quad || key != built) {
        Rebuild();
        built = key;
    }
    material.color = color;
    material.texture = sprite.texture;
    material.lit = false;
    material.transparent = true;
    material.cull = CullMode::None;
    const glm::mat4 model = transform().LocalToWorld();
    // View space looks down negative z, so the negated z is the distance in front of the camera.
    out.push_back({quad, &material, model, material.Queue(), sortingOrder, -(view.view * model[3]).z});
}

} // namespace tf
