#pragma once
/// AudioSource: plays clips through its engine's AudioSystem. Play restarts the clip; PlayOneShot layers
/// one over it (Stop ends both, Pause holds both). Only an enabled source on an active object plays:
/// enabling plays with playOnAwake, disabling stops. Without an AudioSystem: silent, one log line.

#include "audio/AudioDevice.h"
#include "engine/Component.h"

#include <memory>

namespace tf {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    /// Also leaves the audio system when the source dies without OnDestroy (never woken up).
    ~AudioSource() override;
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

    bool playOnAwake = true;

    const std::shared_ptr<const AudioClip>& clip() const { return currentClip; }
    /// A different clip stops the one playing; one-shots go on.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return settings.volume; }
    void SetVolume(float volume); ///< clamped to 0..1
    float pitch() const { return settings.pitch; }
    void SetPitch(float pitch); ///< playback rate, clamped to kMinPitch..kMaxPitch
    bool loop() const { return settings.loop; }
    void SetLoop(bool loop);
    bool mute() const { return settings.mute; }
    void SetMute(bool mute); ///< silences without stopping
    /// Spatial sources are heard from their object's position relative to the listener; others
    /// as if at the listener.
    bool spatial() const { return settings.spatial; }
    void SetSpatial(bool spatial);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once at volume x `volumeScale`, without touching the source's own clip.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    /// The clip or a one-shot is sounding (paused counts as not playing).
    bool isPlaying() const;
    /// Seconds into the clip (0 when stopped).
    double time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    struct Settings {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool mute = false;
        bool spatial = false;
    };

    /// The voice, attaching to the engine's system on first need; 0 when there is none.
    VoiceId Voice();
    bool CanPlay(const char* what);
    /// Sends the settings (and position) to the device.
    void Apply();
    /// The system is going away: forget it and the voice.
    void Detach();

    std::shared_ptr<const AudioClip> currentClip;
    Settings settings;
    AudioSystem* system = nullptr;
    VoiceId voice = 0;
    bool warnedNoSystem = false;
};

} // namespace tf
