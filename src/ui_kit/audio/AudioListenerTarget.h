#pragma once
/// AudioListenerTarget: the anchor that carries the audio listener. The first anchor created
/// registers (`Instance`) and survives scene changes; later ones stay unregistered. LookTarget hangs
/// the registered anchor under a moving object so the listener follows it.

#include "engine/Component.h"

namespace tf {
class SceneObject;
}

namespace Pellam {

class AudioListenerTarget : public tf::Component {
public:
    static inline AudioListenerTarget* Instance = nullptr;
    static bool IsExist() { return Instance != nullptr; }

    /// Makes the anchor a child of `target` at its origin. Without a registered anchor: logs
    /// "Could not find the AudioListenerTarget prefab" and returns false.
    static bool LookTarget(tf::SceneObject& target);

    ~AudioListenerTarget() override;

protected:
    void Awake() override;
};

} // namespace Pellam
