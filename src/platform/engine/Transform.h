#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent, and the
// hierarchy itself (parent, ordered children). World values are derived from the parent chain and
// cached: a read compares the local fields up the chain with the ones the cache was made from, so
// writing the public fields directly stays correct. Main thread only.
// Reparenting goes through SceneObject::SetParent, which keeps ownership and activation right.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace tf {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    /// Local-to-world matrix through every parent.
    glm::mat4 LocalToWorld() const;
    /// Inverse of LocalToWorld.
    glm::mat4 WorldToLocal() const;
    /// Changes whenever the world matrix may have changed: equal stamps mean an unmoved object.
    std::uint64_t WorldStamp() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    /// Euler angles in degrees (x, y, z), as editors show them.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 up() const { return TransformDirection({0, 1, 0}); }
    glm::vec3 forward() const { return TransformDirection({0, 0, 1}); }

    Transform* parent() const { return parentTransform; }
    std::size_t childCount() const { return children.size(); }
    /// The child at `index` in sibling order; asserts on a bad index.
    Transform& GetChild(std::size_t index) const;
    /// A direct child by name, or a path of names separated by '/'. nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class SceneObject;
    friend class Engine;

    /// The world values and what they were derived from.
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0; ///< 0: never made
        glm::mat4 matrix{1.0f};
        glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::mat4 inverse{1.0f};
        bool inverseMade = false;
    };
    const WorldCache& World() const;

    SceneObject& owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    mutable WorldCache cache;
};

} // namespace tf
