#pragma once
// RenderTarget: an off-screen colour and depth surface a Camera draws into instead of the window.
// With `readBack` set, the renderer copies the pixels into `image` after the camera drew (version
// bumped), so the UI can show it like any other image (bike and item thumbnails).

#include "render/DrawList2D.h"

#include <memory>

namespace tf {

class RenderTarget {
public:
    /// Sizes are clamped to at least 1 pixel.
    RenderTarget(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    /// The last read-back pixels (rows bottom to top, alpha kept); empty until a frame drew.
    const std::shared_ptr<ImageData>& image() const { return pixels; }

    bool readBack = true;

private:
    int w;
    int h;
    std::shared_ptr<ImageData> pixels = std::make_shared<ImageData>();
};

inline RenderTarget::RenderTarget(int width, int height)
    : w(width < 1 ? 1 : width), h(height < 1 ? 1 : height) {}

} // namespace tf
