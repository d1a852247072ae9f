/*
 * Derives world matrices and rotations from local values on demand and caches them per transform.
 * Setters write only local fields and notify nobody; World compares those fields and the parent's
 * stamp with what the cache was built from, and rebuilds on a difference. Queries that need a
 * matrix or a rotation go through World, so a change high in the tree reaches its descendants when
 * they are next read. The remaining methods search the hierarchy and order siblings.
 */
#include "engine/Transform.h"

#include "engine/Assert.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace tf {
namespace {

/// Bit for bit: a sign of zero or a NaN changes results too.
template <typename T> bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Unique over the program, so that a stamp never matches one of another object or an earlier frame.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    // The first stamp is 1, which leaves 0 free to mean a cache never built or a missing parent.
    // Relaxed order is enough, as only uniqueness matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

const Transform::WorldCache& Transform::World() const {
    const Transform* parent = parentTransform;
    // Brings the ancestors up to date first, so each call climbs to the root even when nothing has
    // changed.
    const WorldCache* above = parent ? &parent->World() : nullptr;
    const std::uint64_t parentStamp = above ? above->stamp : 0;
    // A rebuilt parent gets a new stamp: if the child was built against 7 and the parent now has
    // 12, the child rebuilds too. The parent pointer is compared as well, to catch reparenting.
    if (cache.stamp != 0 && cache.parent == parent && cache.parentStamp == parentStamp &&
        Same(cache.position, localPosition) && Same(cache.rotation, localRotation) &&
        Same(cache.scale, localScale))
        return cache;
    // Applied to a point from right to left: scale, then rotation, then translation.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    cache.matrix = above ? above->matrix * local : local;
    cache.worldRotation = above ? above->worldRotation * localRotation : localRotation;
    // The inverse is left until WorldToLocal asks for it, so transforms that never need one skip
    // its cost.
    cache.inverseMade = false;
    cache.position = localPosition;
    cache.rotation = localRotation;
    cache.scale = localScale;
    cache.parent = parent;
    cache.parentStamp = parentStamp;
    cache.stamp = NextStamp();
    return cache;
}

glm::mat4 Transform::LocalToWorld() const {
    return World().matrix;
}

glm::mat4 Transform::WorldToLocal() const {
    // Must come first, since a rebuild clears inverseMade and the old inverse would otherwise be
    // returned.
    World();
    if (!cache.inverseMade) {
        cache.inverse = glm::inverse(cache.matrix);
        cache.inverseMade = true;
    }
    return cache.inverse;
}

std::uint64_t Transform::WorldStamp() const {
    return World().stamp;
}

glm::vec3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return World().worldRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    // With the parent turned 90 degrees about Y and a wanted world turn of 120 about Y, the local
    // turn becomes 30.
    localRotation = parentTransform ? glm::inverse(parentTransform->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven
    // scale it only approximates what the matrix does.
    return parentTransform ? parentTransform->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // The 1 in w lets the translation take part.
    return glm::vec3(World().matrix * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    // Uses rotation alone, so neither position nor scale affects the result.
    return rotation() * local;
}

Transform& Transform::GetChild(std::size_t index) const {
    TF_ASSERT(index < children.size(), "GetChild: index is past the last child");
    return *children[index];
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->owner.name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // If the rest of the path is not found here, the search goes on to later siblings with the
        // same name.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // an object as its own parent.
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parentTransform) return owner.RootIndex();
    const auto& siblings = parentTransform->children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parentTransform) {
        owner.SetRootIndex(index);
        return;
    }
    auto& siblings = parentTransform->children;
    // Removed before the index is applied, so the index refers to the list without this transform.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

void Transform::SetAsLastSibling() {
    // The largest possible index, which the setters clamp to the end of the list.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

} // namespace tf
