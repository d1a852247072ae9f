/*
 * Hands the clip to the shared controller with this object's own source, or null, which Play
 * replaces by the effects source.
 */
#include "ui_kit/audio/SoundFx.h"

#include "audio/AudioSource.h"
#include "engine/SceneObject.h"
#include "ui_kit/audio/AudioController.h"

namespace Pellam {

void SoundFx::Awake() {
    m_AudioSource = gameObject().GetComponent<tf::AudioSource>();
}

void SoundFx::PlaySound() {
    if (AudioController::Instance && soundClip) AudioController::Instance->Play(soundClip, m_AudioSource);
}

} // namespace Pellam
