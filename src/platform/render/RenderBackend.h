#pragma once
// RenderBackend: what the Renderer draws through. One frame is BeginFrame, then per camera
// BeginView and Draw calls, then DrawOverlay, optional ReadPixels, EndFrame (which presents).
// Backends: GlBackend (OpenGL 3.3 core / ES 3.0 window) and NullBackend (headless, records calls).

#include "render/Camera.h"
#include "render/DrawList2D.h"
#include "render/Light.h"
#include "render/RenderTarget.h"
#include "render/Renderable.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>

namespace tf {

/// What a backend did in the current frame and what it holds on the GPU (zero where it does not count).
struct BackendCounters {
    int draws = 0;                 ///< draw calls, overlay commands included
    int stateChanges = 0;          ///< program, texture, vertex array, blend, cull and depth-write switches
    std::size_t trianglesSent = 0; ///< mesh triangles handed to the GPU (the parts out of view are not)
    std::size_t textureBytes = 0;  ///< images and render targets, mipmaps included
    std::size_t meshBytes = 0;     ///< vertex and index buffers
};

/// One camera's pass.
struct ViewState {
    std::shared_ptr<const RenderTarget> target; ///< nullptr: the window
    glm::ivec4 viewport{0, 0, 1, 1};            ///< x, y, width, height in target pixels
    ClearFlags clear = ClearFlags::SolidColor;
    glm::vec4 clearColor{0, 0, 0, 1};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    LightSettings light;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual std::string_view Name() const = 0;
    /// Whether ReadPixels returns pixels (screenshots, thumbnails).
    virtual bool CanReadPixels() const = 0;
    /// Pixel size of the window's drawing area.
    virtual glm::ivec2 DrawableSize() const = 0;

    virtual void BeginFrame() = 0;
    /// Binds the view's target and viewport and clears as asked. False (logged) when the target
    /// cannot be drawn to; the view's draws are then skipped.
    virtual bool BeginView(const ViewState& view) = 0;
    /// Draws one item with the current view's matrices and light. Invalid meshes are skipped.
    virtual void Draw(const DrawItem& item) = 0;
    /// Draws screen-space triangles over the window with alpha blending and per-command clipping.
    virtual void DrawOverlay(const DrawList2D& list) = 0;
    /// RGBA rows bottom to top of the window (nullptr) or of a render target that has been drawn.
    virtual std::optional<ImageData> ReadPixels(const RenderTarget* target) = 0;
    /// Whether PresentTarget works, so window views may be drawn off-screen at another size.
    virtual bool CanPresentTarget() const { return false; }
    /// Stretches a drawn render target over the whole window (filtered), below the overlay.
    virtual void PresentTarget(const RenderTarget& /*target*/) {}
    /// Counted since BeginFrame; read before EndFrame.
    virtual BackendCounters Counters() const { return {}; }
    /// Frees GPU copies of meshes, images and render targets nobody holds any more now, rather than
    /// at EndFrame (off-screen renders drop their targets one by one).
    virtual void ReleaseExpired() {}
    /// Presents the frame and frees GPU copies of meshes and images nobody holds any more.
    virtual void EndFrame() = 0;
};

} // namespace tf
