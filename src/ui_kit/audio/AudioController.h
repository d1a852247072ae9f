#pragma once
/// AudioController: the game's music and one-shot sound player (`Instance`: the first controller
/// created; later ones in the same engine destroy their own object). Volumes come from the player's `music`
/// and `sound` settings. Its two sources are made when it starts; calls before then do nothing. Main thread.

#include "engine/Component.h"

#include <memory>

namespace tf {
class AudioClip;
class AudioSource;
} // namespace tf

namespace Pellam {

class AudioController : public tf::Component {
public:
    using Clip = std::shared_ptr<const tf::AudioClip>;

    static inline AudioController* Instance = nullptr;

    tf::AudioSource* EffectsSource = nullptr; ///< every one-shot sound without its own source
    tf::AudioSource* MusicSource = nullptr;   ///< the looping background music
    Clip background;
    Clip click;
    Clip spin;
    Clip claimReward;

    /// The player's settings (0..1); 0 and ignored writes without a data service.
    static float PlayerMusic();
    static void SetPlayerMusic(float volume);
    static float PlayerSound();
    static void SetPlayerSound(float volume);

    /// Puts `clip` on `source` (default: the effects source) at the sound volume and plays it from
    /// the start, cutting off what that source was playing.
    void Play(Clip clip, tf::AudioSource* source = nullptr);
    /// Loops `clip` on the music source at the music volume.
    void PlayMusic(Clip clip);
    /// Starts the background music unless music is already playing (it never restarts).
    void BackGround();
    /// Music volume = the music setting x `scale` (not cumulative).
    void ScaleMusic(float scale);
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void StopSound();
    void StopMusic();
    /// Silences and pauses the effects, and with `bg` the music too.
    void PauseAllSound(bool bg = false);
    /// Both sources back at their setting volumes, unpaused.
    void ResumeSound();
    void Click() { Play(click); }
    void Spin() { Play(spin); }
    void ClaimReward() { Play(claimReward); }

    ~AudioController() override;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Pellam
