/*
 * Turns one collider definition into fixtures by visiting its shape variant with ShapeMaker. Each
 * overload first places the geometry in the body's frame, then tests the placed size or points,
 * and only then hands a shape to Attach. Testing after placement matters because the scale can
 * shrink or flip a shape that was valid as defined. A refused shape sets `error` and adds no
 * fixture.
 */
#include "physics/FixtureBuilder.h"

#include "physics/ShapeCheck.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace tf::detail {
namespace {

// The offset is added before scaling, so it stretches with the object: point (1,0) with offset
// (0.5,0) and scale (2,1) gives (3,0), which `local` then turns and shifts.
b2Vec2 Place(const FixtureRequest& request, glm::vec2 point) {
    const glm::vec2 scaled = (point + request.def.offset) * request.scale;
    return b2Mul(request.local, b2Vec2(scaled.x, scaled.y));
}

std::vector<glm::vec2> PlaceAll(const FixtureRequest& request, const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> placed;
    placed.reserve(points.size());
    for (glm::vec2 p : points) {
        const b2Vec2 q = Place(request, p);
        placed.push_back({q.x, q.y});
    }
    // A mirroring scale flips the winding, which decides the solid side of a one-sided chain.
    if (request.scale.x * request.scale.y < 0) std::reverse(placed.begin(), placed.end());
    return placed;
}

// CreateFixture clones the shape, so callers may pass one from their stack. The owner's address
// goes into the user data, which PhysicsWorld casts back to a Collider2D in its callbacks, so the
// owner must outlive the fixture.
b2Fixture* Attach(b2Body& body, const FixtureRequest& request, const b2Shape& shape) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = request.def.density;
    fixture.friction = request.def.friction;
    fixture.restitution = request.def.bounciness;
    fixture.isSensor = request.def.isTrigger;
    // The layer must be 0..15 to fit the 16-bit mask, which Collider2D asserts; layer 3 gives
    // 0x0008.
    fixture.filter.categoryBits = static_cast<std::uint16_t>(1u << request.layer);
    fixture.filter.maskBits = 0xFFFF; // the world's contact filter applies the layer matrix
    fixture.filter.groupIndex = static_cast<std::int16_t>(request.def.groupIndex);
    fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&request.owner);
    return body.CreateFixture(&fixture);
}

struct ShapeMaker {
    b2Body& body;
    const FixtureRequest& request;
    std::string& error;
    std::vector<b2Fixture*> made;

    void operator()(const BoxShape2D& box) {
        const glm::vec2 half = 0.5f * box.size * glm::abs(request.scale);
        // Written as a negated comparison so that a NaN size is refused too.
        if (!(half.x > b2_linearSlop && half.y > b2_linearSlop)) {
            error = "the box is thinner than 5 mm";
            return;
        }
        // Mirroring on one axis reverses the sense of rotation: a box angle of 0.3 under scale
        // (-1,1) becomes -0.3. Mirroring on both axes leaves it as it is.
        const bool mirrored = request.scale.x * request.scale.y < 0;
        b2PolygonShape shape;
        shape.SetAsBox(half.x, half.y, Place(request, {0, 0}),
                       request.local.q.GetAngle() + (mirrored ? -box.angle : box.angle));
        made.push_back(Attach(body, request, shape));
    }
    void operator()(const CircleShape2D& circle) {
        // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale
        // (2,-3) gives 1.5.
        const float radius = circle.radius * std::max(std::abs(request.scale.x), std::abs(request.scale.y));
        if (!(radius > b2_linearSlop)) {
            error = "the circle radius is under 5 mm";
            return;
        }
        b2CircleShape shape;
        shape.m_radius = radius;
        shape.m_p = Place(request, {0, 0});
        made.push_back(Attach(body, request, shape));
    }
    void operator()(const PolygonShape2D& polygon) {
        const std::vector<glm::vec2> points = PlaceAll(request, polygon.points);
        // The assignment also leaves `error` empty when the points pass.
        if (error = CheckPolygon(points); !error.empty()) return;
        std::vector<b2Vec2> vertices(points.size());
        std::transform(points.begin(), points.end(), vertices.begin(),
                       [](glm::vec2 p) { return b2Vec2(p.x, p.y); });
        b2PolygonShape shape;
        shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
        made.push_back(Attach(body, request, shape));
    }
    void operator()(const ChainShape2D& chain) {
        const std::vector<glm::vec2> points = PlaceAll(request, chain.points);
        if (error = CheckChain(points, chain.loop); !error.empty()) return;
        std::vector<b2Vec2> vertices(points.size());
        std::transform(points.begin(), points.end(), vertices.begin(),
                       [](glm::vec2 p) { return b2Vec2(p.x, p.y); });
        b2ChainShape shape;
        const auto count = static_cast<int32>(vertices.size());
        if (chain.loop) {
            shape.CreateLoop(vertices.data(), count);
        } else {
            // Ghost vertices straight ahead: the ends behave like the line went on.
            const b2Vec2 before = 2.0f * vertices[0] - vertices[1];
            // For an open chain (0,0), (1,0), `before` is (-1,0) and `after` is (2,0).
            const b2Vec2 after = 2.0f * vertices[count - 1] - vertices[count - 2];
            shape.CreateChain(vertices.data(), count, before, after);
        }
        made.push_back(Attach(body, request, shape));
    }
};

} // namespace

std::vector<b2Fixture*> MakeFixtures(b2Body& body, const FixtureRequest& request, std::string& error) {
    ShapeMaker maker{body, request, error, {}};
    // The visitor is passed as an lvalue, so the fixtures collect in this `maker` and can be moved
    // out below.
    std::visit(maker, request.def.shape);
    return std::move(maker.made);
}

} // namespace tf::detail
