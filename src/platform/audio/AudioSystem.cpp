/*
 * Ties an engine to its audio device and relays the state of registered sources and listeners.
 * BeginFrame advances the device; Render sends the listener's pose and the positions of spatial
 * sources. The lists hold plain pointers, so a source or listener must unregister before it dies,
 * unless this system goes first and detaches it.
 */
#include "audio/AudioSystem.h"

#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace tf {

AudioSystem::AudioSystem(Engine& engine) : AudioSystem(engine, OpenDevice(engine.app().headless)) {}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine(engine), output(std::move(device)), clipCache(engine.resources()) {
    TF_ASSERT(output != nullptr, "AudioSystem: the device is missing; use OpenDevice or MakeNullAudioDevice");
    // Must come before AddSystem, after which the lookup would find this very object.
    TF_ASSERT(Of(engine) == nullptr, "AudioSystem: this engine already has one");
    engine.AddSystem(*this);
    output->SetListenerGain(master);
}

AudioSystem::~AudioSystem() {
    // The exchange empties the member before the loop. Detached sources forget the system and
    // their voice, so they can outlive it without calling back.
    for (AudioSource* source : std::exchange(sources, {}))
        source->Detach();
    for (AudioListener* listener : std::exchange(listeners, {}))
        listener->Detach();
    engine.RemoveSystem(*this);
}

AudioSystem* AudioSystem::Of(const Engine& engine) { return engine.FindSystem<AudioSystem>(); }

std::unique_ptr<AudioDevice> AudioSystem::OpenDevice(bool headless, const OpenALOptions& options) {
    if (headless) return MakeNullAudioDevice();
    std::string error;
    if (auto device = MakeOpenALAudioDevice(options, error)) return device;
    Log::Warning(fmt::format("[Audio] no audio device ({}); the game runs without sound", error));
    // Falling back to the null device means the constructor still receives a non-null one.
    return MakeNullAudioDevice();
}

void AudioSystem::SetMasterVolume(float volume) {
    master = std::clamp(volume, 0.0f, 1.0f);
    output->SetListenerGain(master);
}

void AudioSystem::BeginFrame(const Time& time) {
    // Unscaled time keeps the device on real seconds whatever the game's time scale.
    output->Update(time.unscaledDeltaTime);
}

void AudioSystem::Render(const Time& /*time*/) {
    // With no listener enabled, the device keeps the last pose it was given.
    if (!listeners.empty()) {
        const Transform& t = listeners.front()->transform();
        output->SetListenerPose(t.position(), t.forward(), t.up());
    }
    for (AudioSource* source : sources)
        if (source->spatial()) source->Apply();
}

VoiceId AudioSystem::Register(AudioSource& source) {
    sources.push_back(&source);
    return output->CreateVoice();
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(sources, &source);
    // Reads the source's voice, so the source may call Detach() only after this.
    output->DestroyVoice(source.voice);
}

void AudioSystem::Register(AudioListener& listener) {
    listeners.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) {
    std::erase(listeners, &listener);
}

} // namespace tf
