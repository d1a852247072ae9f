/*
 * Builds a chain of box planks along a curve and lets it sleep while unused. Recreate samples the
 * spline into world space, divides it into equal pieces, makes a plank for each and hinges them
 * together between two pins on a static anchor. Each object it makes is recorded, so Clear can
 * take down the whole bridge before the next build. On each physics step FixedUpdate watches the
 * awake planks for a load, switches their damping and puts them to sleep after a spell of
 * stillness.
 */
#include "kits/track/BridgeKit.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tf {
namespace {

constexpr const char* kTag = "BridgeKit";
constexpr float kSampleTolerance = 0.01f;
// Beyond this the planks grow longer instead: a 500 m curve with 1 m planks gets 400 planks of
// 1.25 m.
constexpr std::size_t kMaxPlanks = 400;

/// Points `count` + 1 at equal distances along a polyline, both ends included.
std::vector<glm::vec2> EvenlySpaced(const std::vector<glm::vec2>& line, std::size_t count, float length) {
    // The targets only increase, so one walk along the line serves them all. For (0,0), (3,0),
    // (3,3) with length 6 and count 4 the targets 1.5, 3 and 4.5 give (1.5,0), (3,0) and (3,1.5).
    // Both ends are copied, not computed, so rounding cannot shift them.
    std::vector<glm::vec2> points{line.front()};
    float walked = 0;
    std::size_t segment = 0;
    for (std::size_t k = 1; k < count; ++k) {
        const float target = length * static_cast<float>(k) / static_cast<float>(count);
        while (segment + 1 < line.size() &&
               walked + glm::distance(line[segment], line[segment + 1]) < target) {
            walked += glm::distance(line[segment], line[segment + 1]);
            ++segment;
        }
        const float piece = glm::distance(line[segment], line[segment + 1]);
        // Repeated points make a piece of zero length, which must not be divided by.
        const float t = piece > 0 ? (target - walked) / piece : 0.0f;
        points.push_back(line[segment] + t * (line[segment + 1] - line[segment]));
    }
    points.push_back(line.back());
    return points;
}

} // namespace

void BridgeKit::Start() {
    if (autoCreate && planks.empty()) Recreate();
}

void BridgeKit::FixedUpdate() {
    // The first plank speaks for all: Box2D puts bodies linked by joints to sleep and wakes them
    // as one island.
    if (planks.empty() || !planks.front()->simulated() || !planks.front()->IsAwake()) {
        restFor = 0;
        return;
    }
    planks.front()->world().RequestFineSteps();
    const bool carrying = Carrying();
    Damp(!carrying);
    // A load or one moving plank starts the count again from zero. With steps of 0.02 s, for
    // example, 0.25 s of rest takes 13 steps in a row.
    restFor = !carrying && Still() ? restFor + engine().time().fixedDeltaTime : 0.0f;
    if (restFor < settings.restSeconds) return;
    restFor = 0;
    // All planks go in the same step, since one left awake would wake its neighbours through the
    // hinges.
    for (Rigidbody2D* plank : planks)
        plank->Sleep();
}

bool BridgeKit::Carrying() const {
    for (Rigidbody2D* plank : planks)
        for (const b2ContactEdge* edge = plank->body().GetContactList(); edge; edge = edge->next)
            if (edge->contact->IsTouching() && edge->other->GetType() == b2_dynamicBody)
                return true; // planks share a group and never touch: this is a rider or a bike
    return false;
}

bool BridgeKit::Still() const {
    for (Rigidbody2D* plank : planks) {
        const b2Body& body = plank->body();
        if (body.GetLinearVelocity().LengthSquared() > settings.restSpeed * settings.restSpeed ||
            std::abs(body.GetAngularVelocity()) > settings.restTurn)
            return false;
    }
    return true;
}

void BridgeKit::Damp(bool settle) {
    // Damping is written only when the state changes. New planks start with their own damping,
    // which is why Clear resets the flag to false.
    if (settle == settling) return;
    settling = settle;
    for (Rigidbody2D* plank : planks) {
        b2Body& body = plank->body();
        body.SetLinearDamping(settle ? settings.settleDamping : plank->def().linearDamping);
        body.SetAngularDamping(settle ? settings.settleDamping : plank->def().angularDamping);
    }
}

void BridgeKit::Clear() {
    // The joint handles are dropped before the bodies they connect are taken out of the world.
    joints.clear();
    settling = false;
    restFor = 0;
    for (SceneObject* object : built) {
        object->SetActive(false); // out of the world at once; the objects go at the end of the frame
        engine().Destroy(*object);
    }
    built.clear();
    planks.clear();
}

void BridgeKit::Recreate() {
    // Comes before the checks, so a spline that cannot be built leaves no bridge rather than the
    // old one.
    Clear();
    if (spline.size() < 2) {
        report.Error(
            kTag, fmt::format("bridge \"{}\" needs two points, has {}", gameObject().name(), spline.size()));
        return;
    }
    const glm::mat4 toWorld = transform().LocalToWorld();
    std::vector<glm::vec2> line;
    for (glm::vec3 p : spline.Sample(kSampleTolerance))
        line.emplace_back(toWorld * glm::vec4(p, 1.0f));
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        length += glm::distance(line[i - 1], line[i]);
    // Written as a negation so that a NaN length is refused too.
    if (!(length >= settings.plankLength * 0.5f)) {
        report.Error(kTag, fmt::format("bridge \"{}\" is {:.2f} m long, too short for a plank",
                                       gameObject().name(), length));
        return;
    }
    // The planks stretch or shrink to fit: 10.4 m with 1 m planks gives 10 planks spanning 1.04 m
    // each.
    const auto count = std::min(
        kMaxPlanks, static_cast<std::size_t>(std::max(1.0f, std::round(length / settings.plankLength))));
    const std::vector<glm::vec2> ends = EvenlySpaced(line, count, length);
    PhysicsWorld* found = PhysicsWorld::Find(engine());
    TF_ASSERT(found, "BridgeKit: the engine has no PhysicsWorld; create one first");
    PhysicsWorld& world = *found;
    const int group = world.NewCollisionGroup();
    const float z = transform().position().z;
    // Looked up once for the whole bridge, so an unknown path is reported once and not for every
    // plank.
    const Template* part = Resolve(partTemplate);
    const Template* edgePart = Resolve(edgePartTemplate);

    SceneObject& anchors = engine().CreateObject("Anchors", &gameObject());
    built.push_back(&anchors);
    Rigidbody2DDef fixed;
    fixed.bodyType = RigidbodyType2D::Static;
    Rigidbody2D& anchor = anchors.AddComponent<Rigidbody2D>(fixed);
    for (std::size_t i = 0; i < count; ++i)
        planks.push_back(MakePlank(i, ends[i], ends[i + 1], group, z, part).GetComponent<Rigidbody2D>());

    // Initialize takes a world point and works out the local anchors from where the bodies are
    // now, so the planks must already be in place.
    auto hinge = [&](Rigidbody2D& a, Rigidbody2D& b, glm::vec2 at) {
        b2RevoluteJointDef def;
        def.Initialize(&a.body(), &b.body(), b2Vec2(at.x, at.y));
        joints.push_back(world.CreateJoint(def));
    };
    hinge(anchor, *planks.front(), ends.front());
    // Point i + 1 is where plank i ends and plank i + 1 begins. With the two pins, a bridge of n
    // planks has n + 1 hinges.
    for (std::size_t i = 0; i + 1 < count; ++i)
        hinge(*planks[i], *planks[i + 1], ends[i + 1]);
    hinge(anchor, *planks.back(), ends.back());
    if (settings.ropes) Rope(world, anchor, ends, length);

    for (bool far : {false, true}) {
        SceneObject& edge = engine().CreateObject(far ? "Edge End" : "Edge Start", &gameObject());
        built.push_back(&edge);
        edge.transform().SetPosition({far ? ends.back() : ends.front(), z});
        Dress(edge, edgePart, far);
    }
}

void BridgeKit::Rope(PhysicsWorld& world, Rigidbody2D& anchor, const std::vector<glm::vec2>& ends,
                     float length) {
    // A chain of hinges sags as the solver lets every hinge give a little; a rope from the nearer
    // bank to each hinge, as long as the chain up to it, caps the sag at what the planks allow.
    const std::size_t count = ends.size() - 1;
    const float piece = length / static_cast<float>(count);
    for (std::size_t k = 1; k < count; ++k) {
        // With 5 planks, hinges 1 and 2 hang from the start and 3 and 4 from the end. The rope
        // holds the plank on the bank's side of the hinge: plank 1 for hinge 2, plank 3 for hinge
        // 3, each with a rope two pieces long.
        const bool fromStart = 2 * k <= count;
        const std::size_t bank = fromStart ? 0 : count;
        Rigidbody2D& plank = *planks[fromStart ? k - 1 : k];
        b2DistanceJointDef rope;
        rope.Initialize(&anchor.body(), &plank.body(), b2Vec2(ends[bank].x, ends[bank].y),
                        b2Vec2(ends[k].x, ends[k].y));
        // Zero lets the rope go slack, so it limits only how far the hinge may move away and never
        // pushes.
        rope.minLength = 0;
        rope.maxLength = piece * static_cast<float>(fromStart ? k : count - k);
        rope.length = rope.maxLength;
        joints.push_back(world.CreateJoint(rope));
    }
}

SceneObject& BridgeKit::MakePlank(std::size_t index, glm::vec2 a, glm::vec2 b, int group, float z,
                                  const Template* look) {
    SceneObject& plank = engine().CreateObject(fmt::format("Plank {}", index), &gameObject());
    built.push_back(&plank);
    plank.layer = gameObject().layer;
    const glm::vec2 along = b - a;
    plank.transform().SetPosition({0.5f * (a + b), z});
    plank.transform().SetRotation(glm::angleAxis(std::atan2(along.y, along.x), glm::vec3(0, 0, 1)));
    // Planks are laid out in world metres whatever the bridge object's scale.
    plank.transform().localScale = 1.0f / transform().lossyScale();
    Rigidbody2DDef body;
    body.mass = settings.plankMass;
    body.angularDamping = 0.5f; // calms the chain's swinging once the bike has crossed
    body.startAsleep = true;    // the chain waits for a rider without being solved
    plank.AddComponent<Rigidbody2D>(body);
    Collider2DDef collider;
    // The gap is split between both ends: a 1 m span with a 0.02 m gap gives a 0.98 m box, and
    // each hinge sits in the middle of a gap.
    collider.shape = BoxShape2D{{glm::length(along) - settings.plankGap, settings.plankThickness}, 0};
    collider.offset = {0, -0.5f * settings.plankThickness}; // the top of the plank on the curve
    collider.friction = settings.friction;
    collider.groupIndex = group;
    plank.AddComponent<Collider2D>(collider);
    Dress(plank, look, false);
    return plank;
}

const Template* BridgeKit::Resolve(const std::string& path) {
    // An empty path is a valid choice and goes unreported. Dress accepts null, so the bridge is
    // built without the look in either case.
    if (path.empty()) return nullptr;
    const Template* found = engine().resources().LoadTemplate(path);
    if (!found)
        report.Error(kTag, fmt::format("bridge \"{}\": unknown template \"{}\"", gameObject().name(), path));
    return found;
}

void BridgeKit::Dress(SceneObject& object, const Template* look, bool mirrored) {
    if (!look) return;
    SceneObject& copy = engine().Instantiate(*look, &object);
    copy.transform().localPosition = glm::vec3(0.0f);
    copy.transform().localRotation = glm::quat(1, 0, 0, 0);
    // Multiplied rather than set, so the template's own scale survives: 2 becomes -2.
    if (mirrored) copy.transform().localScale.x *= -1.0f;
}

} // namespace tf
