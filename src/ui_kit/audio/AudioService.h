#pragma once
/// The audio service's objects: the controller with the game's music, click, spin and claim clips,
/// and the listener anchor carrying the scene's audio listener. Both are root objects that survive
/// scene changes. Without an audio system the clips stay empty and every sound is silent.

namespace tf {
class Engine;
}

namespace Pellam {

class AudioController;

AudioController& BuildAudioService(tf::Engine& engine);

} // namespace Pellam
