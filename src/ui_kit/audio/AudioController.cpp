/*
 * Plays music and one-shot effects through two sources on the controller's own object, taking
 * volumes from the player model at each play, scale or resume. Awake settles which controller is
 * Instance, and Start then adds the sources. The SetPlayer functions change only the stored
 * setting: a source already playing keeps its volume until the next play, ScaleMusic, ResumeSound
 * or direct volume call.
 */
#include "ui_kit/audio/AudioController.h"

#include "audio/AudioSource.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Pellam {

namespace {

// Looked up afresh on every call, so no pointer to the player is kept beyond the data service's
// life.
PlayerModel* CurrentPlayer() {
    return DataManager::Instance ? &DataManager::Instance->_player : nullptr;
}

void SurviveSceneChanges(tf::SceneObject& object) {
    if (object.parent()) {
        tf::Log::Warning("[AudioController] only a root object survives scene changes: " + object.name());
        return;
    }
    object.engine().DontDestroyOnLoad(object);
}

tf::AudioSource& NewSource(tf::SceneObject& object) {
    auto& source = object.AddComponent<tf::AudioSource>();
    source.playOnAwake = false;
    return source;
}

} // namespace

float AudioController::PlayerMusic() {
    const PlayerModel* player = CurrentPlayer();
    return player ? player->music : 0.0f;
}

void AudioController::SetPlayerMusic(float volume) {
    if (PlayerModel* player = CurrentPlayer()) player->music = volume;
}

float AudioController::PlayerSound() {
    const PlayerModel* player = CurrentPlayer();
    return player ? player->sound : 0.0f;
}

void AudioController::SetPlayerSound(float volume) {
    if (PlayerModel* player = CurrentPlayer()) player->sound = volume;
}

AudioController::~AudioController() {
    // A rival being destroyed must not clear the registration of the controller that stays.
    if (Instance == this) Instance = nullptr;
}

void AudioController::Awake() {
    // Only a controller of the same engine is a rival; engines side by side (tests, tools) each keep one.
    if (Instance && Instance != this && &Instance->engine() == &engine())
        engine().Destroy(gameObject());
    else
        Instance = this;
    SurviveSceneChanges(gameObject());
}

void AudioController::Start() {
    if (gameObject().IsDestroyed()) return; // a second controller on its way out
    EffectsSource = &NewSource(gameObject());
    MusicSource = &NewSource(gameObject());
    MusicSource->SetVolume(PlayerMusic());
    EffectsSource->SetVolume(PlayerSound());
}

void AudioController::Play(Clip clip, tf::AudioSource* source) {
    if (!source) source = EffectsSource;
    // A caller's own source works even before Start; only the default one can still be null here.
    if (!source) return;
    source->SetClip(std::move(clip));
    // Set on every play, which also brings the volume back after PauseAllSound left it at 0, and
    // overrides any volume the caller gave its own source.
    source->SetVolume(PlayerSound());
    source->Play();
}

void AudioController::PlayMusic(Clip clip) {
    if (!MusicSource) return;
    MusicSource->SetClip(std::move(clip));
    MusicSource->SetLoop(true);
    MusicSource->SetVolume(PlayerMusic());
    MusicSource->Play();
}

void AudioController::BackGround() {
    if (MusicSource && !MusicSource->isPlaying()) PlayMusic(background);
}

void AudioController::ScaleMusic(float scale) {
    // Works from the stored setting, not the current volume: setting 0.8 and scale 0.5 give 0.4,
    // however often it is called.
    SetMusicVolume(PlayerMusic() * scale);
}

void AudioController::SetMusicVolume(float volume) {
    if (MusicSource) MusicSource->SetVolume(volume);
}

void AudioController::SetSoundVolume(float volume) {
    if (EffectsSource) EffectsSource->SetVolume(volume);
}

void AudioController::StopSound() {
    if (EffectsSource) EffectsSource->Stop();
}

void AudioController::StopMusic() {
    if (MusicSource) MusicSource->Stop();
}

// The old volumes are not remembered; ResumeSound reads the settings again, so a ScaleMusic made
// before the pause is lost.
void AudioController::PauseAllSound(bool bg) {
    if (EffectsSource) {
        EffectsSource->SetVolume(0);
        EffectsSource->Pause();
    }
    if (bg && MusicSource) {
        MusicSource->SetVolume(0);
        MusicSource->Pause();
    }
}

void AudioController::ResumeSound() {
    if (EffectsSource) {
        EffectsSource->SetVolume(PlayerSound());
        EffectsSource->UnPause();
    }
    if (MusicSource) {
        MusicSource->SetVolume(PlayerMusic());
        MusicSource->UnPause();
    }
}

} // namespace Pellam
