#pragma once
/// BikeRig: a trial bike with its rider, on the root object of a bike template (BuildBikeRig makes
/// one). Every physics step it asks its input source for the controls when the user input is on
/// and the rider is on the bike, and drives the Bike part with them. The rider is a ragdoll of ten
/// bones held together by limited joints and pinned to the bike at seat, bars and pegs until
/// DisconnectRider; joint motors ("muscles") hold the seated pose, lean the torso with the input and
/// go limp when the rider is thrown off. Trigger contacts of the rider's head and torso go to the rig's
/// ITriggerReceiver components.

#include "engine/Component.h"
#include "kits/bike/BikeRigDef.h"
#include "physics/JointHandle.h"
#include "physics/TriggerTracker.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace tf {

class Bike;
class Collider2D;
class IBikeInput;
class RiderBones;
class Rigidbody2D;

class BikeRig : public Component {
public:
    explicit BikeRig(RiderDef rider = {}) : riderDef(rider) {}

    /// User-input switch: off, the rig rolls with no throttle, brake or lean.
    bool useUserInput = false;
    /// The source asked every physics step; it must stay alive while set (nullptr: none).
    void SetInputSource(IBikeInput* source) { input = source; }
    IBikeInput* inputSource() const { return input; }

    Bike* bike() const { return bikePart; }
    RiderBones* bones() const { return riderBones; }
    Rigidbody2D* TorsoBody() const { return BoneBody(RiderBone::Torso); }
    Rigidbody2D* BoneBody(RiderBone bone) const { return boneBodies[static_cast<std::size_t>(bone)]; }
    /// Where the bike is: the chassis position, at the rig object's depth.
    glm::vec3 Position() const;
    /// Moves the whole rig (bike and rider) so that the chassis is at `position`, upright and at rest.
    void SetPosition(glm::vec3 position);
    bool IsFrontGrounded() const;
    bool IsBackGrounded() const;
    glm::vec2 Up() const;

    /// Lets go of the rider: from now on the rig takes no input, and the joints holding the rider to
    /// the bike go once the running (or next) physics step is over. Further calls do nothing.
    void DisconnectRider();
    bool IsRiderConnected() const { return riderConnected; }
    /// Freezes the whole rig in place (false) or lets it move again (a showroom bike).
    void SetSimulated(bool simulated);

    /// From the rider's triggers: passes the contact on to every ITriggerReceiver in the rig.
    void ReportTrigger(TriggerPhase phase, Collider2D& trigger, Collider2D& other);
    /// Set by the rig builder.
    void SetParts(Bike& bike, RiderBones* bones, const std::array<Rigidbody2D*, kRiderBoneCount>& bodies);

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    /// A rider joint and the muscle that holds it at its pose.
    struct Muscle {
        JointHandle joint;
        float strength = 0;
    };
    void JoinRider();
    void Flex(float lean);
    std::vector<Rigidbody2D*> Bodies() const;

    RiderDef riderDef;
    IBikeInput* input = nullptr;
    Bike* bikePart = nullptr;
    RiderBones* riderBones = nullptr;
    std::array<Rigidbody2D*, kRiderBoneCount> boneBodies{};
    std::vector<Muscle> limbs;
    std::vector<Muscle> seat; ///< rider to bike
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
    bool riderConnected = true;
};

} // namespace tf
