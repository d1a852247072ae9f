#pragma once
/// AudioListener: the ears of the scene. While enabled, its object's position and facing place
/// the listener that spatial sources are heard from; with several, the earliest enabled one is.
/// The master volume lives on AudioSystem.

#include "engine/Component.h"

namespace tf {

class AudioSystem;

class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    void Detach() { system = nullptr; }

    AudioSystem* system = nullptr;
};

} // namespace tf
