/*
 * Builds the listener's object, then the controller's, and fills the controller's clips if the
 * engine has an audio system. The returned controller has no sources yet; its Start adds them.
 */
#include "ui_kit/audio/AudioService.h"

#include "audio/AudioListener.h"
#include "audio/AudioSystem.h"
#include "engine/Engine.h"
#include "ui_kit/audio/AudioController.h"
#include "ui_kit/audio/AudioListenerTarget.h"

namespace Pellam {

AudioController& BuildAudioService(tf::Engine& engine) {
    tf::SceneObject& listener = engine.CreateObject("AudioListenerTarget");
    listener.AddComponent<tf::AudioListener>();
    listener.AddComponent<AudioListenerTarget>();

    tf::SceneObject& object = engine.CreateObject("AudioController");
    auto& controller = object.AddComponent<AudioController>();
    if (tf::AudioSystem* audio = tf::AudioSystem::Of(engine)) {
        // Only the music is streamed; the three effects use the default load type.
        controller.background = audio->LoadClip("audio/music_loop", tf::AudioClipLoadType::Streaming);
        controller.click = audio->LoadClip("audio/click");
        controller.spin = audio->LoadClip("audio/spin");
        controller.claimReward = audio->LoadClip("audio/claim");
    }
    return controller;
}

} // namespace Pellam
