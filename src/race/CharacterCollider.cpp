/*
 * Turns the rider's first solid trigger contact into a crash. OnTriggerEnter filters the contacts,
 * records the hit through Describe, and then releases the rider, plays the effects and starts the
 * level's crash routine. The bikeDisconnect flag is never reset here, so one component reports at
 * most one crash.
 */
#include "race/CharacterCollider.h"

#include "audio/AudioSource.h"
#include "engine/SceneObject.h"
#include "kits/bike/Bike.h"
#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"
#include "race/LevelController.h"
#include "render/ParticleSystem.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <numbers>

namespace Pellam {

void CharacterCollider::Start() {
    bikeControl = gameObject().GetComponentInParent<tf::BikeRig>();
}

// Without a rig, bike or chassis the names are still filled in, while position, angle and speed
// stay zero.
RiderHit CharacterCollider::Describe(const tf::Collider2D& trigger, const tf::Collider2D& other) const {
    RiderHit described;
    described.part = trigger.gameObject().name();
    described.other = other.gameObject().name();
    if (const tf::SceneObject* parent = other.gameObject().parent())
        described.other += " (" + parent->name() + ")";
    const tf::Bike* bike = bikeControl ? bikeControl->bike() : nullptr;
    if (const tf::Rigidbody2D* chassis = bike ? bike->chassis() : nullptr) {
        described.position = chassis->position();
        // The body angle can build up over full turns; remainder brings it to the nearest half
        // turn either way, so 200 degrees becomes -160.
        described.angle = glm::degrees(std::remainder(chassis->angle(), 2.0f * std::numbers::pi_v<float>));
        described.speed = bike->Speed();
    }
    return described;
}

void CharacterCollider::OnTriggerEnter(tf::Collider2D& trigger, tf::Collider2D& other) {
    // Other triggers (checkpoints, the finish line) are gates the rider rides through, not hits.
    if (bikeDisconnect || other.isTrigger()) return;
    // The winner stays seated through the roll-out past the line; a ragdoll there reads as a crash.
    if (LevelController::Instance && LevelController::Instance->isComplete) return;
    bikeDisconnect = true;
    // Covers a contact that arrives before Start has looked up the rig.
    if (!bikeControl) bikeControl = gameObject().GetComponentInParent<tf::BikeRig>();
    // Recorded before the rider is released, so it holds the bike's state at the contact.
    hit = Describe(trigger, other);
    if (bikeControl) bikeControl->DisconnectRider();
    if (collisionParticle) collisionParticle->Play();
    if (collisionSound) collisionSound->Play();
    if (LevelController::Instance && isActiveAndEnabled())
        StartRoutine(LevelController::Instance->CrashCar());
}

} // namespace Pellam
