#include "ui_kit/audio/AudioListenerTarget.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Pellam {

// Only the registered anchor clears the registration: a second anchor going away must not leave
// the live one unreachable.
AudioListenerTarget::~AudioListenerTarget() {
    if (Instance == this) Instance = nullptr;
}

void AudioListenerTarget::Awake() {
    if (Instance && &Instance->engine() == &engine()) return;
    Instance = this;
    if (!gameObject().parent()) engine().DontDestroyOnLoad(gameObject());
}

bool AudioListenerTarget::LookTarget(tf::SceneObject& target) {
    if (!Instance) {
        tf::Log::Error("Could not find the AudioListenerTarget prefab");
        return false;
    }
    tf::SceneObject& anchor = Instance->gameObject();
    anchor.SetParent(&target, false);
    anchor.transform().localPosition = glm::vec3(0.0f);
    return true;
}

} // namespace Pellam
