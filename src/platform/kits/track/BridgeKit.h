#pragma once
/// BridgeKit: a plank bridge along a Bezier curve between two points. Recreate lays planks of about
/// `plankLength` along the curve, hinges each to the next and pins both ends to the world. Awake, the
/// bridge asks the world for fine steps; with two sub-steps, planks of this mass and length hold a
/// bike: the chain bends under it but neither tears open nor lets it sink through. Each plank gets a copy of
/// the part template, each end a copy of the edge template (the far one mirrored). The spline is in the
/// bridge object's local space. The planks start asleep. Once nothing moving is on them they swing out under
/// `settleDamping` and, still for `restSeconds`, go back to sleep (a hinge chain creeps for long below what
/// Box2D would put to sleep); a rider on them has the bridge at its own damping.

#include "engine/Component.h"
#include "kits/geometry/BezierSpline.h"
#include "kits/ContentReport.h"
#include "physics/JointHandle.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace tf {

class PhysicsWorld;
class Rigidbody2D;
class SceneObject;
struct Template;

struct BridgeDef {
    /// Metres; rounded so that whole planks span the curve. The solver's work grows with the number
    /// of planks: metre planks hold a bike as well as shorter ones at the same weight per metre.
    float plankLength = 1.0f;
    float plankThickness = 0.12f;
    float plankGap = 0.02f; ///< between neighbouring planks
    float plankMass = 11.5f;
    float friction = 0.9f;
    /// Also limit each hinge's distance from the nearer bank to the chain's length: a stiffer bridge
    /// (a third less sag under a bike) for about half again the solver time.
    bool ropes = false;
    /// Linear and angular damping of the planks while nothing moving is on them, 1/s.
    float settleDamping = 8.0f;
    /// Below these speeds for `restSeconds`, with no moving body on it, the bridge goes to sleep.
    float restSpeed = 0.05f; ///< m/s
    float restTurn = 0.1f;   ///< rad/s
    float restSeconds = 0.25f;
};

class BridgeKit : public Component {
public:
    explicit BridgeKit(BridgeDef def = {}) : settings(def) { spline.mode2D = true; }

    BezierSpline spline;
    std::string partTemplate;     ///< template path of a plank's look; empty: none
    std::string edgePartTemplate; ///< template path of an end piece; empty: none
    /// Builds the bridge when the component starts, if Recreate has not built it yet.
    bool autoCreate = false;
    ContentReport report;

    const BridgeDef& def() const { return settings; }
    /// Removes the planks built before and builds the bridge for the current spline.
    void Recreate();
    const std::vector<Rigidbody2D*>& Planks() const { return planks; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Clear();
    const Template* Resolve(const std::string& path);
    void Rope(PhysicsWorld& world, Rigidbody2D& anchor, const std::vector<glm::vec2>& ends, float length);
    void Dress(SceneObject& object, const Template* look, bool mirrored);
    bool Carrying() const;
    bool Still() const;
    void Damp(bool settling);
    SceneObject& MakePlank(std::size_t index, glm::vec2 a, glm::vec2 b, int group, float z,
                           const Template* look);

    BridgeDef settings;
    std::vector<Rigidbody2D*> planks;
    std::vector<SceneObject*> built;
    std::vector<JointHandle> joints;
    float restFor = 0; ///< seconds the awake planks have been still
    bool settling = false;
};

} // namespace tf
