#pragma once
/// CharacterCollider: in a bike template, hears the rider's trigger contacts. The first contact with
/// something solid is a crash: the rider lets go of the bike, the crash particle and sound play (when
/// assigned) and LevelController::CrashCar() runs as a routine on this object. Later contacts are
/// ignored, and so is every contact once the race is won: the rider rolls out on the bike. The next
/// respawn brings a fresh bike with a fresh component.

#include "engine/Component.h"
#include "kits/bike/TriggerReceiver.h"

namespace tf {
class AudioSource;
class BikeRig;
class ParticleSystem;
} // namespace tf

namespace Pellam {

class CharacterCollider : public tf::Component, public tf::ITriggerReceiver {
public:
    tf::BikeRig* bikeControl = nullptr;              ///< the rig above us, found when we start
    tf::ParticleSystem* collisionParticle = nullptr; ///< may be empty
    tf::AudioSource* collisionSound = nullptr;       ///< may be empty
    bool bikeDisconnect = false;

    void OnTriggerEnter(tf::Collider2D& trigger, tf::Collider2D& other) override;

protected:
    void Start() override;
};

} // namespace Pellam
