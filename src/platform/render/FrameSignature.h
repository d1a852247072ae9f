#pragma once
// FrameSignature: everything a window frame's picture depends on (cameras, draws with their meshes'
// and images' versions, materials, matrices, light, the overlay list, the window's size), as bytes
// to compare with the last frame shown. Equal signatures mean an equal picture, as long as meshes
// and images bump their version when edited (which the GPU cache needs anyway).

#include "render/Camera.h"
#include "render/DrawList2D.h"
#include "render/Light.h"
#include "render/Renderable.h"

#include <cstddef>
#include <type_traits>
#include <vector>

namespace tf {

class FrameSignature {
public:
    void Clear() { bytes.clear(); }
    void AddWindow(glm::ivec2 drawableSize, float resolutionScale);
    void AddCamera(const Camera& camera, const CameraView& view, const LightSettings& light);
    void AddDraw(const DrawItem& item);
    void AddOverlay(const DrawList2D& list);

    bool operator==(const FrameSignature& other) const { return bytes == other.bytes; }

private:
    template <typename T> void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        AddBytes(&value, sizeof(T));
    }
    void AddBytes(const void* data, std::size_t size);

    std::vector<std::byte> bytes;
};

} // namespace tf
