/*
 * Gives graphics and box colliders a RectTransform when their object has none on waking;
 * rectTransform() looks it up anew on each call and asserts that it is still there.
 */
#include "ui/Graphic.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"
#include "ui/RectTransform.h"
#include "ui/UiBoxCollider.h"

namespace tf {

void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    TF_ASSERT(rect, "Graphic: its object has no RectTransform (was it removed?)");
    return *rect;
}

void UiBoxCollider::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

} // namespace tf
