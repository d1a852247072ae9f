#pragma once
/// RaceEffects: the race's particle effects, driven by what the bike does. Dust streams from the
/// back wheel while it spins on the ground under throttle; a landing after a real jump throws a
/// puff that grows with the impact; a crash scatters sparks and dust; at top speed streaks rush
/// past; a flip sparkles and kicks the camera; the finish throws confetti. It only reads the race
/// (bike, clock, camera framing) and never feeds back into the physics, so replays stay exact. At
/// the Low quality level nothing is emitted. The race scene adds it only where frames are drawn.

#include "art/MeshBuilder.h"
#include "engine/Component.h"
#include "engine/SceneRef.h"
#include "kits/bike/BikeRig.h"
#include "race/screen/FlipCounter.h"
#include "render/ParticleSystem.h"

#include <glm/vec3.hpp>

namespace Pellam {

class Level;

class RaceEffects : public tf::Component {
public:
    static constexpr float kDustMinSpeed = 1.5f;     ///< m/s of the bike before the wheel throws dust
    static constexpr float kMinAirSeconds = 0.25f;   ///< airborne at least this long for a landing puff
    static constexpr float kMinImpact = 2.0f;        ///< m/s downward at touch-down for a puff
    static constexpr float kStreakSpeedShare = 0.9f; ///< of the bike's top speed, for streaks

    /// What was set off so far (tests and the frame statistics read it).
    struct Tally {
        int dustFrames = 0; ///< frames the wheel dust was on
        int landings = 0;
        int crashes = 0;
        int streakFrames = 0;
        int flips = 0;
        int finishes = 0;
        float lastImpact = 0; ///< m/s of the last puffed landing
    };
    const Tally& tally() const { return counts; }

    /// The ground's colour for the dust (the level sets its theme's).
    void SetDustColour(Rgba colour);

    tf::ParticleSystem* Dust() const { return dust; }
    tf::ParticleSystem* Puff() const { return puff; }
    tf::ParticleSystem* Sparks() const { return sparks; }
    tf::ParticleSystem* Streaks() const { return streaks; }
    tf::ParticleSystem* Sparkle() const { return sparkle; }
    tf::ParticleSystem* Confetti() const { return confetti; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    tf::ParticleSystem& MakeSystem(const char* name, tf::ParticleSystemDef def);
    bool Allowed() const;
    void NewBike(tf::BikeRig* bike);
    void Ride(const tf::BikeRig& bike, bool playing);
    void Land(const tf::BikeRig& bike);
    void StopStreams();

    tf::ParticleSystem* dust = nullptr;
    tf::ParticleSystem* puff = nullptr;
    tf::ParticleSystem* sparks = nullptr;
    tf::ParticleSystem* streaks = nullptr;
    tf::ParticleSystem* sparkle = nullptr;
    tf::ParticleSystem* confetti = nullptr;
    tf::SceneRef<tf::BikeRig> rig;
    FlipCounter flips;
    Tally counts;
    Rgba dustColour{0.55f, 0.45f, 0.33f, 1};
    float airTime = 0;
    float fallSpeed = 0; ///< the chassis' downward speed on the last step in the air
    bool wasConnected = true;
    bool wasComplete = false;
    int flipsSeen = 0;
};

} // namespace Pellam
