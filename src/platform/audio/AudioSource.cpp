/*
 * Keeps a source's clip and settings and mirrors them to a device voice that is created on first
 * need. Voice() joins the AudioSystem, then hands over the stored clip and settings. The setters
 * store their value before calling Apply, which does nothing without a voice, so early settings
 * reach the device once the voice exists.
 */
#include "audio/AudioSource.h"

#include "audio/AudioSystem.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <fmt/format.h>

namespace tf {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == currentClip) return;
    currentClip = std::move(clip);
    // The member is assigned first because Voice() may create the voice here and pass
    // `currentClip` on.
    if (VoiceId v = Voice()) system->device().SetClip(v, currentClip);
}

void AudioSource::SetVolume(float volume) {
    settings.volume = std::clamp(volume, 0.0f, 1.0f);
    Apply();
}

void AudioSource::SetPitch(float pitch) {
    settings.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    Apply();
}

void AudioSource::SetLoop(bool loop) {
    settings.loop = loop;
    Apply();
}

void AudioSource::SetMute(bool mute) {
    settings.mute = mute;
    Apply();
}

void AudioSource::SetSpatial(bool spatial) {
    settings.spatial = spatial;
    Apply();
}

void AudioSource::Play() {
    // The clip is tested first, so playing without one stays silent in the log even on a disabled
    // source.
    if (!currentClip || !CanPlay("Play")) return;
    if (VoiceId v = Voice()) system->device().Play(v);
}

void AudioSource::Stop() {
    // A nonzero voice implies a valid `system`: Voice() sets both and Detach() clears both.
    if (voice) system->device().Stop(voice);
}

void AudioSource::Pause() {
    if (voice) system->device().Pause(voice);
}

void AudioSource::UnPause() {
    if (voice) system->device().UnPause(voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay("PlayOneShot")) return;
    // A negative scale becomes 0; there is no upper limit here, so 1.5 passes through unchanged.
    if (VoiceId v = Voice()) system->device().PlayOneShot(v, std::move(clip), std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const {
    if (!voice) return false;
    const VoiceStatus status = system->device().Status(voice);
    return status.state == VoiceState::Playing || status.oneShots > 0;
}

double AudioSource::time() const {
    return voice ? system->device().Status(voice).time : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

AudioSource::~AudioSource() {
    if (system) system->Unregister(*this);
}

void AudioSource::OnDestroy() {
    if (system) system->Unregister(*this);
    // Clearing `system` keeps the destructor from unregistering a second time.
    Detach();
}

VoiceId AudioSource::Voice() {
    if (voice) return voice;
    // Looked up again on each call until a system is found, so one created later is still picked
    // up, while the warning appears once.
    system = AudioSystem::Of(engine());
    if (!system) {
        if (!std::exchange(warnedNoSystem, true))
            Log::Warning(fmt::format(
                "[Audio] \"{}\" has an AudioSource but the engine has no AudioSystem; it stays silent",
                gameObject().name()));
        return 0;
    }
    // Must be set before Apply(), which returns early while the voice is 0.
    voice = system->Register(*this);
    system->device().SetClip(voice, currentClip);
    Apply();
    return voice;
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    Log::Warning(fmt::format("[Audio] {} on the disabled AudioSource of \"{}\" is ignored", what,
                             gameObject().name()));
    return false;
}

void AudioSource::Apply() {
    if (!voice) return;
    VoiceSettings out;
    // Muting sends a gain of 0 and leaves the stored volume alone, so unmuting brings it back.
    out.gain = settings.mute ? 0.0f : settings.volume;
    out.pitch = settings.pitch;
    out.loop = settings.loop;
    out.spatial = settings.spatial;
    out.position = transform().position();
    system->device().Configure(voice, out);
}

void AudioSource::Detach() {
    system = nullptr;
    voice = 0;
}

} // namespace tf
