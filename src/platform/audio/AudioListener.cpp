/*
 * Joins the engine's AudioSystem while enabled and leaves it when disabled, if one exists.
 */
#include "audio/AudioListener.h"

#include "audio/AudioSystem.h"

namespace tf {

void AudioListener::OnEnable() {
    system = AudioSystem::Of(engine());
    if (system) system->Register(*this);
}

void AudioListener::OnDisable() {
    if (system) system->Unregister(*this);
    system = nullptr;
}

} // namespace tf
