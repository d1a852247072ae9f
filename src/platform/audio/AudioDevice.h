#pragma once
/// AudioDevice: the sound output behind AudioSource. A voice is one source's clip plus the one-shots
/// fired through it, all sharing its settings. Backends, one file each: OpenAL Soft, and null (the
/// same state on the frame clock, no output). Main thread only.

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tf {

class AudioClip;

using VoiceId = std::uint32_t; ///< 0 is no voice

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceSettings {
    float gain = 1;           ///< 0..1, already including mute
    float pitch = 1;          ///< playback rate, > 0
    bool loop = false;        ///< the clip (not the one-shots) starts over at its end
    bool spatial = false;     ///< false: heard at the listener whatever `position`
    glm::vec3 position{0.0f}; ///< engine frame, like the listener's pose
};

struct VoiceStatus {
    VoiceState state = VoiceState::Stopped; ///< of the voice's clip
    double time = 0;                        ///< seconds into the clip
    int oneShots = 0;                       ///< one-shots still sounding (playing or paused)
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view Name() const = 0;

    virtual VoiceId CreateVoice() = 0;
    /// Stops and frees the voice; unknown ids are ignored, as in every call below.
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Stops the clip and replaces it (nullptr: none). One-shots go on.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    /// Applies at once, to the clip and to the voice's one-shots.
    virtual void Configure(VoiceId voice, const VoiceSettings& settings) = 0;
    /// Starts the clip from its beginning (restarting it when it plays).
    virtual void Play(VoiceId voice) = 0;
    /// Plays `clip` once at `volumeScale` x the voice's gain, over whatever the voice plays.
    virtual void PlayOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
    /// Stops the clip (back to its start) and ends the one-shots.
    virtual void Stop(VoiceId voice) = 0;
    /// Pause holds the clip and the one-shots where they are; UnPause goes on from there.
    virtual void Pause(VoiceId voice) = 0;
    virtual void UnPause(VoiceId voice) = 0;
    virtual VoiceStatus Status(VoiceId voice) const = 0;

    /// Master volume, 0..1, over every voice.
    virtual void SetListenerGain(float gain) = 0;
    /// Where the listener is and faces, in the engine's frame (x right, y up, z forward).
    virtual void SetListenerPose(const glm::vec3& position, const glm::vec3& forward,
                                 const glm::vec3& up) = 0;

    /// Once per frame with the real seconds since the last call: refills streams, retires ended
    /// one-shots (the null backend also advances its clocks here).
    virtual void Update(float seconds) = 0;
};

std::unique_ptr<AudioDevice> MakeNullAudioDevice();

struct OpenALOptions {
    std::string deviceName; ///< empty: the system's default output
    /// Renders into memory on Update instead of a sound card (tests, recording), at `loopbackRate`
    /// mono float samples, handed to `onRendered`.
    bool loopback = false;
    int loopbackRate = 22050;
    std::function<void(std::span<const float>)> onRendered;
};

/// nullptr and a reason when no OpenAL device or context can be opened.
std::unique_ptr<AudioDevice> MakeOpenALAudioDevice(const OpenALOptions& options, std::string& error);

} // namespace tf
