#include "race/CharacterCollider.h"

#include "audio/AudioSource.h"
#include "engine/SceneObject.h"
#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"
#include "race/LevelController.h"
#include "render/ParticleSystem.h"

namespace Pellam {

void CharacterCollider::Start() {
    bikeControl = gameObject().GetComponentInParent<tf::BikeRig>();
}

void CharacterCollider::OnTriggerEnter(tf::Collider2D& /*trigger*/, tf::Collider2D& other) {
    // Other triggers (checkpoints, the finish line) are gates the rider rides through, not hits.
    if (bikeDisconnect || other.isTrigger()) return;
    // The winner stays seated through the roll-out past the line; a ragdoll there reads as a crash.
    if (LevelController::Instance && LevelController::Instance->isComplete) return;
    bikeDisconnect = true;
    if (!bikeControl) bikeControl = gameObject().GetComponentInParent<tf::BikeRig>();
    if (bikeControl) bikeControl->DisconnectRider();
    if (collisionParticle) collisionParticle->Play();
    if (collisionSound) collisionSound->Play();
    if (LevelController::Instance && isActiveAndEnabled())
        StartRoutine(LevelController::Instance->CrashCar());
}

} // namespace Pellam
