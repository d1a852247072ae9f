#pragma once
// Material: how a mesh surface looks. Plain data shared by renderers; the texture is a CPU image
// the renderer uploads once per ImageData::version.

#include "render/DrawList2D.h"

#include <glm/glm.hpp>
#include <memory>

namespace tf {

enum class CullMode { Back, None };
enum class TextureWrap { Clamp, Repeat };

/// Render queues: lower draws first. Opaque surfaces default to Geometry, transparent ones to
/// Transparent (sorted back to front within the queue).
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

struct Material {
    glm::vec4 color{1, 1, 1, 1};              ///< multiplies the texture and the vertex colours
    std::shared_ptr<const ImageData> texture; ///< nullptr: white
    TextureWrap wrap = TextureWrap::Clamp;
    bool lit = true;          ///< directional light plus ambient; unlit shows colour as is
    bool transparent = false; ///< alpha blended, no depth writes, drawn after opaque surfaces
    CullMode cull = CullMode::Back;
    int renderQueue = -1; ///< -1: Geometry or Transparent from `transparent`

    int Queue() const {
        if (renderQueue >= 0) return renderQueue;
        return transparent ? RenderQueue::Transparent : RenderQueue::Geometry;
    }
};

} // namespace tf
