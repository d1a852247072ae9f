#pragma once
/// The editor scene: an orthographic camera on the ground as the race builds it (the theme's
/// ground material and sky), the map overlay and the editor's controls on a canvas of one pixel
/// per unit, and the LevelEditor that runs them.

#include "editor/LevelEditor.h"

#include <string_view>

namespace tf {
class Engine;
class Scene;
} // namespace tf

namespace Pellam {

inline constexpr std::string_view kEditorSceneName = "3_EditorScene";

/// Builds the scene into `engine` and opens `setup.file`; returns the editor (nullptr when the
/// file cannot be read: the reason is logged).
LevelEditor* BuildEditorScene(tf::Engine& engine, EditorSetup setup);

} // namespace Pellam
