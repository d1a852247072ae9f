#include "garage/ItemMount.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Pellam {

tf::SceneObject* MountedItem(const tf::Transform& mountPoint) {
    // A swapped-out item lingers until the end of the frame; a second swap in the same frame must
    // replace the newer one, not the one already on its way out.
    for (std::size_t i = 0; i < mountPoint.childCount(); ++i)
        if (tf::SceneObject& child = mountPoint.GetChild(i).gameObject(); !child.IsDestroyed()) return &child;
    return nullptr;
}

tf::SceneObject* MountItem(tf::Transform& mountPoint, const TemplateRef& source) {
    tf::SceneObject& node = mountPoint.gameObject();
    tf::SceneObject* item = node.engine().Instantiate(source, &node);
    if (!item) {
        tf::Log::Error("[Garage] \"" + node.name() + "\": no item template at \"" + source + "\"");
        return nullptr;
    }
    item->transform().localPosition = {0, 0, 0};
    item->transform().SetLocalEulerAngles({0, 0, 0});
    return item;
}

tf::SceneObject* SwapItem(tf::Transform& mountPoint, const TemplateRef& source) {
    tf::SceneObject* old = MountedItem(mountPoint);
    if (!old) return nullptr;
    old->engine().Destroy(*old);
    return MountItem(mountPoint, source);
}

} // namespace Pellam
