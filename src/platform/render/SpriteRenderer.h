#pragma once
// SpriteRenderer: a textured quad in the object's xy plane, facing a default camera, sized by the
// sprite's pixels per unit. Unlit, alpha blended, seen from both sides.

#include "render/Renderable.h"

#include <glm/glm.hpp>
#include <memory>

namespace tf {

struct WorldSprite {
    std::shared_ptr<const ImageData> texture; ///< nullptr: a plain coloured quad of `rect` size
    glm::vec4 rect{0, 0, 0, 0};               ///< x, y, width, height in texture pixels; zero size: all
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f}; ///< fraction of the rect at the object's origin
};

class SpriteRenderer : public Renderable {
public:
    WorldSprite sprite;
    glm::vec4 color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    /// World units of the drawn quad before the transform's scale.
    glm::vec2 Size() const;
    void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;

private:
    void Rebuild();

    struct Key {
        const ImageData* texture = nullptr;
        int width = 0, height = 0;
        glm::vec4 rect{-1};
        float pixelsPerUnit = 0;
        glm::vec2 pivot{-1};
        bool flipX = false, flipY = false;
        bool operator==(const Key&) const = default;
    };
    Key built;
    std::shared_ptr<Mesh> quad;
    Material material;
};

} // namespace tf
