#pragma once
// A headless engine with an AudioSystem on the null backend or on an OpenAL loopback device,
// and one source on one object; frames of 1/60 s.

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace tf::test {

enum class Backend { Null, OpenAL };
inline void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::Null ? "null" : "OpenAL");
}

inline std::string ContentDir() {
    return TRAILFLIP_SOURCE_DIR "/content";
}

/// A mono sine clip at 22,050 Hz.
inline std::shared_ptr<const AudioClip> SineClip(double seconds, double hz = 441, float amplitude = 0.5f) {
    PcmData pcm{1, 22050, {}};
    const auto frames = static_cast<std::size_t>(seconds * 22050);
    for (std::size_t i = 0; i < frames; ++i)
        pcm.samples.push_back(static_cast<std::int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * double(i) / 22050))));
    return AudioClip::FromPcm("sine", std::move(pcm));
}

struct AudioRig {
    Engine engine{EngineConfig{"", ContentDir(), true}};
    std::vector<float> rendered; ///< loopback output since the last Clear
    std::unique_ptr<AudioSystem> audio;
    SceneObject& object = engine.CreateObject("Speaker");
    AudioSource* source = nullptr;

    /// False when the backend cannot be had here (OpenAL without a loopback device).
    bool Open(Backend backend) {
        std::unique_ptr<AudioDevice> device = MakeNullAudioDevice();
        if (backend == Backend::OpenAL) {
            OpenALOptions options;
            options.loopback = true;
            options.onRendered = [this](std::span<const float> s) {
                rendered.insert(rendered.end(), s.begin(), s.end());
            };
            std::string error;
            device = MakeOpenALAudioDevice(options, error);
            if (!device) return false;
        }
        audio = std::make_unique<AudioSystem>(engine, std::move(device));
        source = &object.AddComponent<AudioSource>();
        return true;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(1.0f / 60);
    }
};

/// Root mean square of the last `count` samples.
inline double TailRms(const std::vector<float>& s, std::size_t count) {
    double sum = 0;
    for (std::size_t i = s.size() - count; i < s.size(); ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

} // namespace tf::test
