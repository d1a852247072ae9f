// Null backend: no output, same state as a real device.
// Supports: voices with clip, loop, gain, pitch and position; one-shots; pause; clip time
// advancing by real seconds x pitch on Update (streamed clips wrap like decoded ones).
// Listener gain and pose are accepted and have no effect: nothing is heard.

#include "audio/AudioClip.h"
#include "audio/AudioDevice.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace tf {
namespace {

// One sound in progress. Its time counts clip seconds with pitch already applied, so it compares
// directly with the clip's length.
struct Track {
    std::shared_ptr<const AudioClip> clip;
    VoiceState state = VoiceState::Stopped;
    double time = 0;
};

// The main track follows the voice's loop setting, while one-shots share its pitch but end after a
// single pass.
struct Voice {
    Track main;
    std::vector<Track> oneShots;
    VoiceSettings settings;
};

// Moves a playing track on and settles what happens at the end. For a 2 s clip at 1.9 s, a step of
// 0.25 reaches 2.15: a loop continues at 0.15, a single pass becomes Stopped at 0.
void Advance(Track& track, double seconds, bool loop) {
    if (track.state != VoiceState::Playing || !track.clip) return;
    track.time += seconds;
    const double length = track.clip->length();
    if (track.time < length) return;
    if (loop) {
        // A remainder rather than one subtraction, because a long step can cover the clip several
        // times.
        track.time = std::fmod(track.time, length);
    } else {
        track.state = VoiceState::Stopped;
        track.time = 0;
    }
}

// Changes only a track that is in `from`, so unpausing cannot start a stopped track.
void SetState(Track& track, VoiceState from, VoiceState to) {
    if (track.state == from) track.state = to;
}

class NullAudioDevice final : public AudioDevice {
public:
    std::string_view Name() const override { return "null"; }

    // Ids count up from 1 and are not reused, so the id of a destroyed voice finds nothing and
    // calls with it do nothing.
    VoiceId CreateVoice() override {
        voices.emplace(nextId, Voice{});
        return nextId++;
    }
    void DestroyVoice(VoiceId voice) override { voices.erase(voice); }

    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override {
        if (Voice* v = Find(voice)) v->main = Track{std::move(clip)};
    }
    void Configure(VoiceId voice, const VoiceSettings& settings) override {
        if (Voice* v = Find(voice)) v->settings = settings;
    }
    void Play(VoiceId voice) override {
        Voice* v = Find(voice);
        // Starts over from 0 even when the track is paused or already playing.
        if (v && v->main.clip) v->main = Track{v->main.clip, VoiceState::Playing, 0};
    }
    void PlayOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float /*volumeScale*/) override {
        if (Voice* v = Find(voice); v && clip)
            v->oneShots.push_back(Track{std::move(clip), VoiceState::Playing, 0});
    }
    void Stop(VoiceId voice) override {
        if (Voice* v = Find(voice)) {
            // Keeps the clip but drops state and time, so a later Play can start it again.
            v->main = Track{v->main.clip};
            v->oneShots.clear();
        }
    }
    void Pause(VoiceId voice) override { Switch(voice, VoiceState::Playing, VoiceState::Paused); }
    void UnPause(VoiceId voice) override { Switch(voice, VoiceState::Paused, VoiceState::Playing); }

    VoiceStatus Status(VoiceId voice) const override {
        auto it = voices.find(voice);
        if (it == voices.end()) return {};
        const Voice& v = it->second;
        return {v.main.state, v.main.time, static_cast<int>(v.oneShots.size())};
    }

    void SetListenerGain(float /*gain*/) override {}
    void SetListenerPose(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}

    // The one place where clip time moves: 0.1 s at pitch 2 advances each playing track by 0.2 s.
    // Finished one-shots are erased here, so the count in Status holds playing and paused ones.
    void Update(float seconds) override {
        for (auto& [id, v] : voices) {
            const double clipSeconds = static_cast<double>(seconds) * v.settings.pitch;
            Advance(v.main, clipSeconds, v.settings.loop);
            for (Track& shot : v.oneShots)
                Advance(shot, clipSeconds, false);
            std::erase_if(v.oneShots, [](const Track& t) { return t.state == VoiceState::Stopped; });
        }
    }

private:
    Voice* Find(VoiceId voice) {
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &it->second;
    }

    void Switch(VoiceId voice, VoiceState from, VoiceState to) {
        Voice* v = Find(voice);
        if (!v) return;
        SetState(v->main, from, to);
        for (Track& shot : v->oneShots)
            SetState(shot, from, to);
    }

    std::unordered_map<VoiceId, Voice> voices;
    VoiceId nextId = 1;
};

} // namespace

std::unique_ptr<AudioDevice> MakeNullAudioDevice() {
    return std::make_unique<NullAudioDevice>();
}

} // namespace tf
