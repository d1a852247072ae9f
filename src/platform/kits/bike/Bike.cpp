/*
 * Runs a bike as three Box2D bodies, with each wheel hung from the chassis on a sprung wheel
 * joint. SetParts has to come before Start, which makes both joints; until they exist, spring
 * tuning and motor control have no effect. Drive turns one step's controls into motor settings and
 * a lean impulse, while FixedUpdate only decides whether to ask for fine steps. Tuning and leaning
 * both count the bodies in the load, so losing the rider changes both.
 */
#include "kits/bike/Bike.h"

#include "engine/Time.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace tf {
namespace {

/// The body has an enabled contact with something solid: touching it, or with `nearToo` also one
/// only within its bounding box margin (Box2D has paired them, they have not met yet).
bool HasContact(Rigidbody2D* body, bool nearToo) {
    if (!body) return false;
    for (b2ContactEdge* edge = body->body().GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if (!contact->IsEnabled() || !(nearToo || contact->IsTouching())) continue;
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
        return true;
    }
    return false;
}

bool Grounded(Rigidbody2D* wheel) {
    return HasContact(wheel, false);
}

bool NearAnything(Rigidbody2D* body) {
    return HasContact(body, true);
}

// The unchecked cast holds because Start puts only wheel joints in the two handles; callers test
// the handle first.
b2WheelJoint* Wheel(const JointHandle& handle) {
    return static_cast<b2WheelJoint*>(handle.get());
}

// A motor with a target speed of 0 works as a brake: it resists rotation up to the given torque,
// and a stronger push still turns the wheel.
void Hold(b2WheelJoint& joint, float torque) {
    joint.EnableMotor(true);
    joint.SetMotorSpeed(0);
    joint.SetMaxMotorTorque(torque);
}

} // namespace

void Bike::SetParts(Rigidbody2D& chassis, Rigidbody2D& front, Rigidbody2D& back) {
    chassisBody = &chassis;
    frontBody = &front;
    backBody = &back;
}

// Replaces the whole list, so an empty one leaves the chassis as the only sprung weight. Before
// Start this just stores the bodies, and Start tunes.
void Bike::SetLoad(std::vector<Rigidbody2D*> bodies) {
    load = std::move(bodies);
    TuneSprings();
}

void Bike::Start() {
    if (!chassisBody || !frontBody || !backBody) return;
    PhysicsWorld& world = chassisBody->world();
    const float angle = chassisBody->angle();
    auto makeJoint = [&](Rigidbody2D& wheel, const WheelDef& def) {
        const float length = glm::length(def.axis);
        const glm::vec2 axis = length > 1e-6f ? def.axis / length : glm::vec2(0, 1); // no axis: straight up
        const b2Vec2 worldAxis = b2Mul(b2Rot(angle), b2Vec2(axis.x, axis.y));
        b2WheelJointDef joint;
        joint.Initialize(&chassisBody->body(), &wheel.body(), wheel.body().GetPosition(), worldAxis);
        joint.enableLimit = true;
        // Translation is 0 where the wheel sits when the joint is made and grows along the axis,
        // so with an upward axis droop is negative and compression positive.
        joint.lowerTranslation = -settings.suspensionExtension;
        joint.upperTranslation = settings.suspensionCompression;
        joint.enableMotor = true;
        joint.maxMotorTorque = settings.engineBrakeTorque;
        return world.CreateJoint(joint);
    };
    frontJoint = makeJoint(*frontBody, settings.frontWheel);
    backJoint = makeJoint(*backBody, settings.backWheel);
    TuneSprings();
}

void Bike::FixedUpdate() {
    if (!chassisBody) return;
    const bool front = IsFrontGrounded(), back = IsBackGrounded();
    const bool rolling = front && back && std::abs(chassisBody->angularVelocity()) < settings.calmTurn;
    // One step off the ground or spinning too fast restarts the count. With calmSteps at 10, the
    // request stops on the tenth calm step in a row.
    calmFor = rolling ? calmFor + 1 : 0;
    // High in the air nothing meets anything: coarse steps fly as true. Fine steps from the moment
    // the ground is near (Box2D pairs the wheel with it) until the bike rolls calmly again.
    const bool flying =
        !front && !back && !NearAnything(frontBody) && !NearAnything(backBody) && !NearAnything(chassisBody);
    if (calmFor < settings.calmSteps && !flying) chassisBody->world().RequestFineSteps();
}

void Bike::TuneSprings() {
    if (!frontJoint || !backJoint) return;
    // The sprung weight and where it sits between the axles decide each wheel's share.
    float mass = chassisBody->mass();
    glm::vec2 moment = chassisBody->worldCenterOfMass() * mass;
    for (Rigidbody2D* body : load) {
        mass += body->mass();
        moment += body->worldCenterOfMass() * body->mass();
    }
    const glm::vec2 centre = moment / mass;
    const glm::vec2 back = backBody->position(), span = frontBody->position() - back;
    // Projects the centre of mass onto the line between the axles: with axles 2 m apart and the
    // centre 0.8 m ahead of the back one, the front carries 0.4. The clamp leaves each spring a
    // share even when the centre lies beyond an axle.
    const float frontShare = std::clamp(glm::dot(centre - back, span) / glm::dot(span, span), 0.15f, 0.85f);
    const float omega = 2.0f * std::numbers::pi_v<float> * settings.suspensionFrequency;
    auto tune = [&](b2WheelJoint& joint, float carried) {
        joint.SetStiffness(carried * omega * omega);
        joint.SetDamping(2.0f * settings.suspensionDampingRatio * carried * omega);
    };
    tune(*Wheel(frontJoint), mass * frontShare);
    tune(*Wheel(backJoint), mass * (1.0f - frontShare));
}

void Bike::Drive(const BikeCommand& controls) {
    // Stored before the joint check, so LastCommand reports the controls even when there are no
    // joints to drive.
    commanded = controls;
    if (!frontJoint || !backJoint) return;
    b2WheelJoint& front = *Wheel(frontJoint);
    b2WheelJoint& back = *Wheel(backJoint);
    if (isBraking || controls.brake) {
        const float torque = isBraking ? settings.holdTorque : settings.brakeTorque;
        Hold(front, torque);
        Hold(back, torque);
    } else {
        front.EnableMotor(false);
        // The back motor stays on without throttle, as a weak brake toward speed 0. With throttle,
        // 20 m/s on a 0.4 m wheel gives a target of -50 rad/s.
        back.EnableMotor(true);
        // Wheel joint angles run counter-clockwise; rolling toward +x turns the wheel clockwise.
        back.SetMotorSpeed(controls.throttle ? -settings.maxSpeed / settings.backWheel.radius : 0.0f);
        back.SetMaxMotorTorque(controls.throttle ? settings.motorTorque : settings.engineBrakeTorque);
        if (controls.throttle) chassisBody->WakeUp();
    }
    if (!isBraking) Lean(std::clamp(controls.lean, -1.0f, 1.0f));
}

float Bike::PitchInertia() const {
    // The wheels spin free on their axles: only their mass swings round with the chassis.
    auto forEach = [&](auto visit) {
        visit(*chassisBody, true);
        visit(*frontBody, false);
        visit(*backBody, false);
        for (const Rigidbody2D* body : load)
            visit(*body, true);
    };
    float mass = 0;
    glm::vec2 moment{0.0f};
    forEach([&](const Rigidbody2D& body, bool) {
        mass += body.mass();
        moment += body.worldCenterOfMass() * body.mass();
    });
    const glm::vec2 centre = moment / mass;
    float inertia = 0;
    forEach([&](const Rigidbody2D& body, bool ownInertia) {
        const glm::vec2 r = body.worldCenterOfMass() - centre;
        // Parallel axis rule: each body adds its mass times its squared distance from the common
        // centre, so a 10 kg wheel 0.7 m away adds 4.9 kg m² and nothing for its own spin.
        inertia += body.mass() * glm::dot(r, r) + (ownInertia ? body.inertia() : 0.0f);
    });
    return inertia;
}

void Bike::Lean(float lean) {
    if (lean == 0) return;
    const bool airborne = !IsFrontGrounded() && !IsBackGrounded();
    const float rate = airborne ? settings.leanRateAir : settings.leanRateGround;
    const float cap = (airborne ? settings.leanTorqueAir : settings.leanTorqueGround) * time().fixedDeltaTime;
    // The impulse that would reach the wanted spin in one step, in either direction, so a bike
    // already turning faster than the rate is slowed. With inertia 20, rate 4, lean 1 and spin 1
    // it is 60; a torque of 1000 over 0.02 s caps it at 20.
    const float wanted = PitchInertia() * (lean * rate - chassisBody->angularVelocity());
    chassisBody->ApplyAngularImpulse(std::clamp(wanted, -cap, cap));
}

float Bike::Speed() const {
    return chassisBody ? glm::length(chassisBody->velocity()) : 0.0f;
}
bool Bike::IsFrontGrounded() const {
    return Grounded(frontBody);
}
bool Bike::IsBackGrounded() const {
    return Grounded(backBody);
}

std::optional<glm::vec2> Bike::GroundNormal(bool front) const {
    Rigidbody2D* wheel = front ? frontBody : backBody;
    if (!wheel) return std::nullopt;
    std::optional<glm::vec2> normal;
    // Starts below zero so that a touching contact with no impulse yet still gives a normal; on a
    // tie the earlier contact stays.
    float hardest = -1;
    for (b2ContactEdge* edge = wheel->body().GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsEnabled() || !contact->IsTouching()) continue;
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) continue;
        const b2Manifold& manifold = *contact->GetManifold();
        float push = 0;
        for (int i = 0; i < manifold.pointCount; ++i)
            push += manifold.points[i].normalImpulse;
        if (push <= hardest) continue;
        hardest = push;
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        // Box2D's normal points from fixture A to fixture B.
        const float toWheel = contact->GetFixtureB()->GetBody() == &wheel->body() ? 1.0f : -1.0f;
        normal = glm::vec2(world.normal.x, world.normal.y) * toWheel;
    }
    return normal;
}

glm::vec2 Bike::Up() const {
    const float a = chassisBody ? chassisBody->angle() : 0.0f;
    return {-std::sin(a), std::cos(a)};
}

float Bike::SpringStiffness(bool front) const {
    const JointHandle& joint = front ? frontJoint : backJoint;
    return joint ? Wheel(joint)->GetStiffness() : 0.0f;
}

float Bike::SpringCompression(bool front) const {
    const JointHandle& joint = front ? frontJoint : backJoint;
    return joint ? Wheel(joint)->GetJointTranslation() : 0.0f;
}

} // namespace tf
