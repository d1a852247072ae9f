#pragma once
/// SoundFx: one sound an object can fire. It plays through the audio source on its own object when
/// there is one (taken when the component wakes), else through the controller's shared effects
/// source. Without a controller or a clip, PlaySound does nothing.

#include "engine/Component.h"

#include <memory>

namespace tf {
class AudioClip;
class AudioSource;
} // namespace tf

namespace Pellam {

class SoundFx : public tf::Component {
public:
    tf::AudioSource* m_AudioSource = nullptr;
    std::shared_ptr<const tf::AudioClip> soundClip;

    void PlaySound();

protected:
    void Awake() override;
};

} // namespace Pellam
