#pragma once
/// EditorPanels: the editor's controls on the UI canvas: two rows of tool buttons along the top,
/// a status line along the bottom, the problems and check panel on the right, the help panel of
/// shortcuts (F1 or ?) and one dialog for questions and the save-as file name.

#include <functional>
#include <string>
#include <vector>

namespace tf {
class Button;
class InputField;
class SceneObject;
class Text;
} // namespace tf

namespace Pellam {

struct EditorButton {
    std::string label; ///< translated
    std::string key;   ///< the shortcut shown on the button, not translated
    std::function<void()> action;
};

struct EditorPanels {
    tf::Text* status = nullptr;
    tf::Text* problems = nullptr;
    tf::SceneObject* problemsPanel = nullptr;
    tf::SceneObject* help = nullptr;
    tf::SceneObject* dialog = nullptr;
    tf::Text* dialogText = nullptr;
    tf::InputField* dialogInput = nullptr;
    tf::Button* dialogYes = nullptr;
    tf::Button* dialogNo = nullptr;
    tf::Text* dialogYesLabel = nullptr;
    tf::Text* dialogNoLabel = nullptr;
    std::vector<tf::Text*> buttonLabels; ///< in the order the buttons were given, for relabelling
};

/// Builds the controls under `canvas` (a canvas of one pixel per unit). `rows` are the button rows
/// from the top; `helpText` fills the help panel.
EditorPanels BuildEditorPanels(tf::SceneObject& canvas, const std::vector<std::vector<EditorButton>>& rows,
                               const std::string& helpText);

/// The help panel's text: every shortcut of the editor.
std::string EditorHelpText();

} // namespace Pellam
