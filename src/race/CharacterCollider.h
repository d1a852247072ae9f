#pragma once
/// CharacterCollider: in a bike template, hears the rider's trigger contacts. The first contact with
/// something solid is a crash: the rider lets go of the bike, the crash particle and sound play (when
/// assigned) and LevelController::CrashCar() runs as a routine on this object. Later contacts are
/// ignored, and so is every contact once the race is won: the rider rolls out on the bike. The next
/// respawn brings a fresh bike with a fresh component. The first contact is kept as a RiderHit so a
/// level check can say where and how the bike crashed.

#include "engine/Component.h"
#include "kits/bike/TriggerReceiver.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace tf {
class AudioSource;
class BikeRig;
class ParticleSystem;
} // namespace tf

namespace Pellam {

/// The rider's first touch: which bone touched what, and the bike's state at that moment.
struct RiderHit {
    std::string part;  ///< the rider's bone ("Head", "Torso")
    std::string other; ///< the object touched, with its parent: "Ground 0 (Terrain)"
    glm::vec2 position{0.0f};
    float angle = 0; ///< the bike's pitch in degrees, nose-up positive, -180 .. 180
    float speed = 0; ///< m/s
};

class CharacterCollider : public tf::Component, public tf::ITriggerReceiver {
public:
    tf::BikeRig* bikeControl = nullptr;              ///< the rig above us, found when we start
    tf::ParticleSystem* collisionParticle = nullptr; ///< may be empty
    tf::AudioSource* collisionSound = nullptr;       ///< may be empty
    bool bikeDisconnect = false;
    std::optional<RiderHit> hit;

    void OnTriggerEnter(tf::Collider2D& trigger, tf::Collider2D& other) override;

protected:
    void Start() override;

private:
    RiderHit Describe(const tf::Collider2D& trigger, const tf::Collider2D& other) const;
};

} // namespace Pellam
