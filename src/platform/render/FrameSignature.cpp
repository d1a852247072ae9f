/*
 * Appends the raw bytes of a frame's inputs to one buffer that is later compared as a whole. The
 * Add calls must therefore come in the same order each frame, or equal scenes compare as
 * different. Meshes and images enter as address plus version, not as contents.
 */
#include "render/FrameSignature.h"

#include "engine/Transform.h"

#include <cstring>

namespace tf {

void FrameSignature::AddBytes(const void* data, std::size_t size) {
    const std::size_t at = bytes.size();
    bytes.resize(at + size);
    // An empty vector may hand over a null pointer, which memcpy must not get even for zero bytes.
    if (size > 0) std::memcpy(bytes.data() + at, data, size);
}

void FrameSignature::AddWindow(glm::ivec2 drawableSize, float resolutionScale) {
    Add(drawableSize);
    Add(resolutionScale);
}

void FrameSignature::AddCamera(const Camera& camera, const CameraView& view, const LightSettings& light) {
    Add(&camera);
    Add(camera.PixelRect());
    Add(camera.clearFlags);
    Add(camera.backgroundColor);
    Add(view.view);
    Add(view.projection);
    Add(light);
}

void FrameSignature::AddDraw(const DrawItem& item) {
    Add(item.mesh.get());
    // An edit in place keeps the address, so only the version shows it.
    Add(item.mesh ? item.mesh->version : 0u);
    Add(item.model);
    Add(item.queue);
    Add(item.sortingOrder);
    if (!item.material) return;
    const Material& m = *item.material;
    Add(m.color);
    Add(m.texture.get());
    Add(m.texture ? m.texture->version : 0u);
    Add(m.wrap);
    Add(m.lit);
    Add(m.transparent);
    Add(m.cull);
}

void FrameSignature::AddOverlay(const DrawList2D& list) {
    Add(list.screenSize);
    // The overlay list has no version, so its vertices and indices are compared by content.
    AddBytes(list.vertices.data(), list.vertices.size() * sizeof(Vertex2D));
    AddBytes(list.indices.data(), list.indices.size() * sizeof(std::uint32_t));
    for (const DrawCommand2D& command : list.commands) {
        Add(command.texture.get());
        Add(command.texture ? command.texture->version : 0u);
        Add(command.clip);
        Add(command.firstIndex);
        Add(command.indexCount);
    }
}

} // namespace tf
