/*
 * Sets the engine loop's volume and pitch from the bike's current speed: without a source Update
 * does nothing, and without a bike the loop plays on with its volume and pitch unchanged.
 */
#include "race/sound/VX_BikeSound.h"

#include "audio/AudioSource.h"
#include "data/DataManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "kits/bike/Bike.h"
#include "race/sound/EngineSound.h"

namespace Pellam {

float VX_BikeSound::PlayerSound() {
    return DataManager::Instance ? DataManager::Instance->player().sound : 1.0f;
}

void VX_BikeSound::Start() {
    if (!bike) bike = gameObject().GetComponent<tf::Bike>();
}

void VX_BikeSound::Update() {
    if (!engineSoundOn) return;
    if (!engineSoundOn->isPlaying()) engineSoundOn->Play();
    if (!bike) return;
    const float speed = bike->Speed();
    const float maxSpeed = bike->maxSpeed();
    engineSoundOn->SetVolume(EngineSound::Volume(speed, maxSpeed, PlayerSound()));
    const float target = EngineSound::TargetPitch(speed, maxSpeed, minEnginePitch, maxEnginePitch);
    // The source's own pitch is the easing state; at a 0.01 s step half the gap closes each frame.
    engineSoundOn->SetPitch(EngineSound::EasePitch(engineSoundOn->pitch(), target, time().fixedDeltaTime));
}

} // namespace Pellam
