/*
 * Logs one frame's views and valid draws, tying a draw to the latest view by index, or -1 before
 * any.
 */
#include "render/NullBackend.h"

namespace tf {

void NullBackend::BeginFrame() {
    views.clear();
    draws.clear();
    overlayCommands = 0;
    presented.clear();
}

void NullBackend::Draw(const DrawItem& item) {
    if (!item.mesh || !item.material || !item.mesh->IsValid()) return;
    draws.push_back({item.mesh.get(), *item.material, item.model, static_cast<int>(views.size()) - 1});
}

} // namespace tf
