#pragma once
/// How the bike's parts hold their items: a mounting point keeps one mounted item, its first child
/// that is not being destroyed; an item is a copy of its template sitting exactly on the node.

#include "data/catalogue/Assets.h"

namespace tf {
class SceneObject;
class Transform;
} // namespace tf

namespace Pellam {

/// The mounted item, or nullptr when there is none (children queued for destruction do not count).
tf::SceneObject* MountedItem(const tf::Transform& mountPoint);
/// Copies `source` under `mountPoint` at local position and rotation zero (the template's own
/// offset is discarded). nullptr (logged) when there is no such template.
tf::SceneObject* MountItem(tf::Transform& mountPoint, const TemplateRef& source);
/// Destroys the mounted item and mounts `source`; nothing when nothing is mounted yet.
tf::SceneObject* SwapItem(tf::Transform& mountPoint, const TemplateRef& source);

} // namespace Pellam
