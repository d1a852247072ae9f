#pragma once
/// BodyLink (internal): ties one Box2D body to the Transform it moves. Before a step a Transform that
/// was moved by game code teleports its body; after a step the body pose is written back, lerped
/// between the last two steps for interpolating bodies. Bodies keep their Transform's z; the
/// written rotation is about z only.

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

namespace tf {

class Transform;

namespace detail {

struct Pose2D {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0;
};

/// World matrices of the parents of linked objects during one pass over the links, so that bodies
/// sharing a parent (a rig's parts, a bridge's planks) do not each walk the parent chain.
class ParentCache {
public:
    struct Frame {
        glm::mat4 world;
        glm::mat4 inverse;
        glm::quat rotation;
    };
    const Frame& Of(const Transform& parent);
    /// A written Transform moved the world frames of itself and everything below it: forget those.
    void Moved(const Transform& written);

private:
    std::vector<std::pair<const Transform*, Frame>> frames;
};

class BodyLink {
public:
    /// Starts tracking `body`, which was created at the pose of `transform`.
    void Attach(b2Body& body, Transform& transform);
    void Detach() { body = nullptr; }
    b2Body* Body() const { return body; }
    bool interpolate = false;

    /// Moves the body to its Transform when game code moved the Transform since the last write.
    void PushIfMoved(ParentCache& parents);
    /// After a step: remembers the new pose and writes it (or the lerp at `interpolation`).
    void PullStep(float interpolation, ParentCache& parents);
    /// Between steps: rewrites an interpolating body's pose for the frame's fraction.
    void WriteInterpolated(float interpolation, ParentCache& parents);
    /// The body was placed by code: restart interpolation there and move the Transform to it.
    void Snap();

private:
    void Write(const Pose2D& pose, ParentCache& parents);
    /// Remembers the Transform's own fields and its parent's frame as they are now.
    void Remember(const ParentCache::Frame* parent);
    bool Unchanged(const ParentCache::Frame* parent) const;

    b2Body* body = nullptr;
    Transform* transform = nullptr;
    Pose2D written, previous, current;
    float z = 0;
    bool warned = false;
    // What the Transform held when last read or written: unchanged fields need no pose read, which
    // is most links in most steps (the bodies wrote them).
    struct Seen {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::mat4 parent{1.0f};
        bool valid = false;
    } seen;
};

/// World pose of a Transform as Box2D sees it: x, y and the angle of its x axis.
Pose2D ReadPose(const Transform& transform, float* z = nullptr);

} // namespace detail
} // namespace tf
