#pragma once
/// CanvasGroup: one alpha for an object and all its children, and whether the subtree takes touches
/// (blocksRaycasts) and reacts to them (interactable). Groups multiply down the tree unless a group
/// ignores its parents.

#include "engine/Component.h"

namespace tf {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace tf
