#pragma once
/// ScoreText: a currency counter. `Value` shows its number as "N0" (12,345). StartAnim counts it up
/// to a new value with an icon pulse and a counting sound; AddCurrency first sends coins flying to
/// it. Every finished count raises the process-wide OnEmitComplete. Disabling a counter completes
/// every running tween of the game at once. Counts run on game time.

#include "engine/Component.h"
#include "engine/Event.h"

namespace tf {
class Text;
class Transform;
class SceneObject;
} // namespace tf

namespace Pellam {

class ParticleLockAt;
class SoundFx;

class ScoreText : public tf::Component {
public:
    static inline tf::Event<> OnEmitComplete;

    ParticleLockAt* currencyParticle = nullptr; ///< may be empty
    tf::SceneObject* hardFXPos = nullptr;       ///< default end of the coins
    tf::Transform* startDefault = nullptr;      ///< default start of the coins
    SoundFx* soundFx = nullptr;                 ///< may be empty
    float ScaleDuration = 0.15f;                ///< seconds, each half of the icon pulse
    float CountDuration = 0.5f;                 ///< seconds
    tf::Transform* Icon = nullptr;              ///< may be empty
    tf::Text* txtValue = nullptr;
    bool ResetValue = true; ///< counts start from 0 rather than from the shown value

    int Value() const { return _value; }
    void SetValue(int value);

    /// Counts to `targetValue`. With an icon and a positive target: pulse, count (sound on every
    /// step when `sound`), pulse back; ends after 2 x ScaleDuration + CountDuration. Otherwise a
    /// silent count; ends the next frame without waiting for it.
    tf::Routine StartAnim(int targetValue, bool sound);
    /// Adds `targetValue`: coins fly in (after 0.2 s), then after 1.5 s the counter counts to the
    /// new total with sound.
    tf::Routine AddCurrency(int targetValue);
    /// Coins from `start` (default startDefault) to `end` (default hardFXPos), when `moneyValue` > 0
    /// and there is an effect.
    void Emit(tf::Transform* start, tf::Transform* end, bool lookAtTarget, float moneyValue);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CountTo(int targetValue, bool sound, bool pulse);

    int _value = 0;
};

} // namespace Pellam
