#pragma once
/// BodyLink (internal): ties one Box2D body to the Transform it moves. Before a step a Transform that
/// was moved by game code teleports its body; after a step the body pose is written back, lerped
/// between the last two steps for interpolating bodies. Bodies keep their Transform's z; the
/// written rotation is about z only.

#include <box2d/box2d.h>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace tf {

class Transform;

namespace detail {

struct Pose2D {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0;
};

/// World stamps of parents during one pass over the links (the links sharing a parent, a bridge's
/// planks, come one after another): the parent chain is checked once for them. A pass that writes
/// Transforms calls Forget after writing one with children, which may be an ancestor of the parent.
class ParentStamps {
public:
    std::uint64_t Of(const Transform* parent);
    void Forget() { last = nullptr; }

private:
    const Transform* last = nullptr;
    std::uint64_t stamp = 0;
};

class BodyLink {
public:
    /// Starts tracking `body`, which was created at the pose of `transform`.
    void Attach(b2Body& body, Transform& transform);
    void Detach() { body = nullptr; }
    b2Body* Body() const { return body; }
    bool interpolate = false;

    /// Moves the body to its Transform when game code moved the Transform since the last write.
    void PushIfMoved(ParentStamps& stamps);
    /// After a step: remembers the new pose and writes it (or the lerp at `interpolation`).
    void PullStep(float interpolation, ParentStamps& stamps);
    /// Between steps: rewrites an interpolating body's pose for the frame's fraction.
    void WriteInterpolated(float interpolation, ParentStamps& stamps);
    /// The body was placed by code: restart interpolation there and move the Transform to it.
    void Snap();

private:
    void Write(const Pose2D& pose, ParentStamps& stamps);
    /// Remembers the Transform's own fields and its parent's world stamp as they are now.
    void Remember(std::uint64_t parentStamp);
    bool Unchanged(std::uint64_t parentStamp) const;

    b2Body* body = nullptr;
    Transform* transform = nullptr;
    Pose2D written, previous, current;
    float z = 0;
    bool warned = false;
    // What the Transform held when last read or written: most links in most steps find their own
    // write there and need no pose read.
    struct Seen {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::uint64_t parentStamp = 0;
        bool valid = false;
    } seen;
    // The parent's world-to-local frame as of `frameStamp`, for writes.
    glm::mat4 parentToLocal{1.0f};
    glm::quat parentTurnBack{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t frameStamp = 0;
};

/// World pose of a Transform as Box2D sees it: x, y and the angle of its x axis.
Pose2D ReadPose(const Transform& transform, float* z = nullptr);

} // namespace detail
} // namespace tf
