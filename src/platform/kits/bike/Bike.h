#pragma once
/// Bike: the vehicle part of a bike rig: a chassis and two wheels on sprung wheel joints, a motor on
/// the back wheel, brakes on both, and lean. Springs follow the mass each wheel carries
/// (k = m(2πf)², damping ratio from the def) and stop at bump stops. Lean steers the chassis toward
/// a spin rate with a capped angular impulse, stronger in the air. Ground flags read the wheels'
/// contact lists as the last physics step left them. Drive() is called once per physics step (by
/// the BikeRig), before the step. Unless it rolls calmly, the bike asks the world for fine steps.

#include "engine/Component.h"
#include "kits/bike/BikeRigDef.h"
#include "physics/JointHandle.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace tf {

class Rigidbody2D;

struct BikeCommand {
    bool throttle = false;
    bool brake = false;
    float lean = 0; ///< -1 forward (clockwise) .. 1 back (counter-clockwise)
};

class Bike : public Component {
public:
    explicit Bike(BikeDef def = {}) : settings(std::move(def)) {}

    /// Braking flag: both wheels held with the hold torque, whatever the controls say.
    bool isBraking = false;

    const BikeDef& def() const { return settings; }
    float maxSpeed() const { return settings.maxSpeed; }
    /// Chassis speed, m/s.
    float Speed() const;
    bool IsFrontGrounded() const;
    bool IsBackGrounded() const;
    /// Normal of the surface a wheel touches, pointing away from it toward the wheel; nothing in the
    /// air. Several contacts: the one pressing hardest.
    std::optional<glm::vec2> GroundNormal(bool front) const;
    /// The chassis' up direction in the world.
    glm::vec2 Up() const;

    void Drive(const BikeCommand& controls);
    /// The controls of the last Drive (for effects and sounds; the physics never reads it back).
    const BikeCommand& LastCommand() const { return commanded; }
    float BackWheelRadius() const { return settings.backWheel.radius; }

    Rigidbody2D* chassis() const { return chassisBody; }
    Rigidbody2D* frontWheel() const { return frontBody; }
    Rigidbody2D* backWheel() const { return backBody; }
    /// Spring rate (N/m) and current compression (m, positive when the wheel rose) of a wheel.
    float SpringStiffness(bool front) const;
    float SpringCompression(bool front) const;

    /// Set by the rig builder: the bodies of the bike and the other bodies whose weight rides on
    /// the springs (the rider). Changing the load later re-tunes the springs.
    void SetParts(Rigidbody2D& chassis, Rigidbody2D& front, Rigidbody2D& back);
    void SetLoad(std::vector<Rigidbody2D*> bodies);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void TuneSprings();
    void Lean(float lean);
    float PitchInertia() const;

    BikeDef settings;
    Rigidbody2D* chassisBody = nullptr;
    Rigidbody2D* frontBody = nullptr;
    Rigidbody2D* backBody = nullptr;
    std::vector<Rigidbody2D*> load;
    JointHandle frontJoint;
    JointHandle backJoint;
    int calmFor = 0; ///< fixed steps the bike has rolled calmly
    BikeCommand commanded;
};

} // namespace tf
