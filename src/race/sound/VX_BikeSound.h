#pragma once
/// VX_BikeSound: on a bike template, plays the engine loop every frame: louder with speed (up to
/// the player's sound setting) and higher as the bike nears its top speed.

#include "engine/Component.h"

namespace tf {
class AudioSource;
class Bike;
} // namespace tf

namespace Pellam {

class VX_BikeSound : public tf::Component {
public:
    float minEnginePitch = 0.75f;
    float maxEnginePitch = 2.0f;
    tf::Bike* bike = nullptr;                 ///< found on our object when we start
    tf::AudioSource* engineSoundOn = nullptr; ///< the engine loop, set by the template

    /// The player's sound volume (0 or 1), or 1 without a data service.
    static float PlayerSound();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Pellam
