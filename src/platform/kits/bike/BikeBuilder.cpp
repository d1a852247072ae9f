/*
 * Assembles a complete bike under one root object: components first, then the physics bodies, then
 * the pointers that tie them together. No joints are made here; Bike and BikeRig create them in
 * their Start from the bodies handed over by SetParts. Every collider gets the same group number,
 * taken once per rig. Positions are given in the root's rest frame, and the chassis outline is
 * shifted to suit its own object.
 */
#include "kits/bike/BikeBuilder.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "kits/bike/Bike.h"
#include "kits/bike/BikeRig.h"
#include "kits/bike/RiderBones.h"
#include "kits/bike/RiderGeometry.h"
#include "kits/bike/RiderTrigger.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <glm/gtc/quaternion.hpp>

namespace tf {
namespace {

struct Part {
    SceneObject& object;
    Rigidbody2D& body;
};

Part MakePart(SceneObject& parent, const char* name, glm::vec3 position, float angle, Rigidbody2DDef body) {
    SceneObject& object = parent.engine().CreateObject(name, &parent);
    object.layer = parent.layer;
    object.transform().localPosition = position;
    object.transform().localRotation = glm::angleAxis(angle, glm::vec3(0, 0, 1));
    return {object, object.AddComponent<Rigidbody2D>(body)};
}

Rigidbody2DDef BodyDef(float mass, bool interpolate, bool bullet = false) {
    Rigidbody2DDef def;
    def.mass = mass;
    def.bullet = bullet;
    def.interpolation = interpolate ? RigidbodyInterpolation2D::Interpolate : RigidbodyInterpolation2D::None;
    return def;
}

// The plain mean of the corner points, not the centre of the area, so extra points along one side
// pull it that way. An empty outline gives (0, 0) instead of a division by zero.
glm::vec2 Centroid(const std::vector<glm::vec2>& points) {
    glm::vec2 sum{0.0f};
    for (glm::vec2 p : points)
        sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

Rigidbody2D& MakeWheel(SceneObject& root, const char* name, const WheelDef& wheel, const BikeDef& bike,
                       int group) {
    Part part = MakePart(root, name, {wheel.position, 0}, 0,
                         BodyDef(wheel.mass, bike.interpolate, bike.bulletWheels));
    Collider2DDef collider;
    collider.shape = CircleShape2D{wheel.radius};
    collider.friction = wheel.friction;
    collider.groupIndex = group;
    part.object.AddComponent<Collider2D>(collider);
    return part.body;
}

Rigidbody2D& MakeChassis(SceneObject& root, const BikeDef& bike, int group) {
    const glm::vec2 origin = ChassisOrigin(bike);
    Part part = MakePart(root, "Chassis", {origin, 0}, 0, BodyDef(bike.chassisMass, bike.interpolate));
    PolygonShape2D shape;
    // The outline is in the root's frame but the collider needs it relative to the chassis object:
    // with the origin at (0.5, 0.6), a corner at (1.0, 0.9) becomes (0.5, 0.3).
    for (glm::vec2 p : bike.chassisShape)
        shape.points.push_back(p - origin);
    Collider2DDef collider;
    collider.shape = shape;
    collider.friction = bike.chassisFriction;
    collider.groupIndex = group;
    part.object.AddComponent<Collider2D>(collider);
    return part.body;
}

/// One bone: its solid shape, and for head and torso a slightly larger trigger for rider contacts.
Rigidbody2D& MakeBone(SceneObject& rider, BikeRig& rig, RiderBone bone, const BikeRigDef& def, int group) {
    const RiderDef& r = def.rider;
    const BoneSegment segment = RiderSegment(r, bone);
    // Depends on the enum order: head and torso, then the right limbs, then the left ones.
    // Reordering RiderBone would put limbs at the wrong depth.
    const bool left = bone >= RiderBone::LeftUpperArm;
    const bool right = bone >= RiderBone::RightUpperArm && !left;
    const float z = left ? 0.15f : right ? -0.15f : 0.0f; // the far limbs behind, the near ones in front
    Part part = MakePart(rider, RiderBoneName(bone), {segment.Centre(), z}, segment.Angle(),
                         BodyDef(segment.mass, def.bike.interpolate));
    // Grows the shape by the same margin on every side. A 0.5 by 0.2 box with a margin of 0.05
    // becomes 0.6 by 0.3, while a round bone takes its width as the radius and adds the margin
    // once.
    auto shapeOf = [&](float grow) -> Shape2D {
        if (segment.round) return CircleShape2D{segment.width + grow};
        return BoxShape2D{{segment.Length() + 2 * grow, segment.width + 2 * grow}, 0};
    };
    Collider2DDef solid;
    solid.shape = shapeOf(0);
    solid.friction = r.friction;
    solid.groupIndex = group;
    part.object.AddComponent<Collider2D>(solid);
    if (bone == RiderBone::Head || bone == RiderBone::Torso) {
        Collider2DDef sensor = solid;
        sensor.shape = shapeOf(r.sensorMargin);
        sensor.isTrigger = true;
        // The trigger is a second shape on the same body, so zero density keeps it from adding
        // weight.
        sensor.density = 0;
        Collider2D& trigger = part.object.AddComponent<Collider2D>(sensor);
        // The object now holds two colliders, so the component is told which one is the trigger.
        part.object.AddComponent<RiderTrigger>(rig, trigger);
    }
    return part.body;
}

} // namespace

// The cast value indexes the table directly, so the names must stay in enum order and the argument
// must be a real bone.
const char* RiderBoneName(RiderBone bone) {
    constexpr const char* names[] = {"Head",          "Torso",         "RightUpperArm", "RightLowerArm",
                                     "RightUpperLeg", "RightLowerLeg", "LeftUpperArm",  "LeftLowerArm",
                                     "LeftUpperLeg",  "LeftLowerLeg"};
    return names[static_cast<std::size_t>(bone)];
}

glm::vec2 ChassisOrigin(const BikeDef& bike) {
    return Centroid(bike.chassisShape);
}

BikeRig& BuildBikeRig(SceneObject& root, const BikeRigDef& def) {
    PhysicsWorld* world = PhysicsWorld::Find(root.engine());
    TF_ASSERT(world, "BuildBikeRig: the engine has no PhysicsWorld; create one first");
    const int group = world->NewCollisionGroup();
    Bike& bike = root.AddComponent<Bike>(def.bike);
    BikeRig& rig = root.AddComponent<BikeRig>(def.rider);
    RiderBones& bones = root.AddComponent<RiderBones>();
    Rigidbody2D& chassis = MakeChassis(root, def.bike, group);
    Rigidbody2D& front = MakeWheel(root, "FrontWheel", def.bike.frontWheel, def.bike, group);
    Rigidbody2D& back = MakeWheel(root, "BackWheel", def.bike.backWheel, def.bike, group);
    bike.SetParts(chassis, front, back);
    // Starts as all nulls and stays so without a rider; BikeRig then finds no torso and makes no
    // rider joints.
    std::array<Rigidbody2D*, kRiderBoneCount> bodies{};
    if (def.withRider) {
        // Gets no offset of its own, so the bones below it can use positions in the root's rest
        // frame.
        SceneObject& rider = root.engine().CreateObject("Rider", &root);
        rider.layer = root.layer;
        for (std::size_t i = 0; i < kRiderBoneCount; ++i)
            bodies[i] = &MakeBone(rider, rig, static_cast<RiderBone>(i), def, group);
        // The bike has no joints yet, so this only records the rider's weight for the tuning in
        // Bike::Start.
        bike.SetLoad({bodies.begin(), bodies.end()});
    }
    bones.SetBodies(bodies);
    rig.SetParts(bike, &bones, bodies);
    return rig;
}

} // namespace tf
