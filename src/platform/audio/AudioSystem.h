#pragma once
/// AudioSystem: one engine's audio: device, clip cache and master volume (the listener's gain, which the
/// game fades). Each frame it advances the device by unscaled time (audio ignores the time scale) and
/// places the listener and spatial voices. Adds itself to the engine; one per engine, destroyed first.

#include "audio/AudioClipCache.h"
#include "audio/AudioDevice.h"
#include "engine/EngineSystem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace tf {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem final : public EngineSystem {
public:
    /// With the device OpenDevice picks for the engine's headless flag.
    explicit AudioSystem(Engine& engine);
    AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The system of `engine`, or nullptr when it has none.
    static AudioSystem* Of(const Engine& engine);
    /// Headless: the null backend. Otherwise OpenAL Soft; when no device opens, one log line and
    /// the null backend, so the game runs silently with the same behaviour.
    static std::unique_ptr<AudioDevice> OpenDevice(bool headless, const OpenALOptions& options = {});

    AudioDevice& device() { return *output; }
    AudioClipCache& clips() { return clipCache; }
    /// Shorthand for clips().Load.
    std::shared_ptr<const AudioClip>
    LoadClip(std::string_view path, AudioClipLoadType loadType = AudioClipLoadType::DecompressOnLoad) {
        return clipCache.Load(path, loadType);
    }

    float masterVolume() const { return master; }
    /// Clamped to 0..1; applies at once.
    void SetMasterVolume(float volume);

    void BeginFrame(const Time& time) override;
    void Render(const Time& time) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    VoiceId Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

    Engine& engine;
    std::unique_ptr<AudioDevice> output;
    AudioClipCache clipCache;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners; ///< the first one is heard through
    float master = 1;
};

} // namespace tf
