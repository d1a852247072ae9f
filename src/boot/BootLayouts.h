#pragma once
/// Layouts of the boot: the loading screen (a popup of the main canvas) and the splash scene.

namespace tf {
class Engine;
class Scene;
class SceneObject;
} // namespace tf

namespace Pellam {

class UILoading;

/// The loading screen under the popup container `container`, inactive, with its tips and version label.
UILoading& BuildLoading(tf::SceneObject& container);

/// Fills the splash scene: a canvas with the title and the bar, and the splash loader.
void BuildSplashScene(tf::Engine& engine, tf::Scene& scene);

inline constexpr const char* kSplashSceneName = "Splash";
inline constexpr const char* kMainSceneName = "0_MainScene";

} // namespace Pellam
