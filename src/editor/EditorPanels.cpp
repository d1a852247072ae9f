/*
 * Builds the editor's controls as objects under one canvas and returns plain pointers to the parts
 * that change later. Buttons are laid out first, from the left in each row and from the top down,
 * with widths estimated from their captions. The status bar, problems panel, help and dialog
 * follow at fixed offsets. Help and dialog start hidden. The pointers are borrowed, so they must
 * not be used once the canvas objects are gone.
 */
#include "editor/EditorPanels.h"

#include "engine/SceneObject.h"
#include "l10n/Localization.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

constexpr float kRowHeight = 30, kGap = 4, kMargin = 6;
constexpr int kButtonFont = 13;
const glm::vec4 kButtonColour{0.16f, 0.18f, 0.22f, 0.92f}, kPanelColour{0.05f, 0.06f, 0.08f, 0.86f};

tf::Text& Text(tf::RectTransform& rect, std::string text, int size, tf::TextAnchor alignment) {
    UiBuild::LabelStyle style;
    style.fontSize = size;
    style.alignment = alignment;
    return UiBuild::Label(rect, std::move(text), style);
}

// Creates the background, the button and its caption as a child object. The caption comes back
// through `text`, so a caller can reword it later without searching the object tree.
tf::Button& MakeButton(tf::SceneObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                       const std::string& label, tf::Text*& text) {
    tf::RectTransform& rect = UiBuild::Place(parent, label, anchor, position, size);
    UiBuild::Panel(rect, kButtonColour, 6);
    auto& button = rect.gameObject().AddComponent<tf::Button>();
    tf::RectTransform& inner = UiBuild::Stretch(rect.gameObject(), "Label");
    text = &Text(inner, label, kButtonFont, tf::TextAnchor::MiddleCenter);
    return button;
}

// The 3 extra characters are the space and two brackets that BuildEditorPanels puts around the
// key. "Undo" with "Ctrl+Z" counts 4 + 6 + 3 = 13 characters and gets 14 + 7.2 * 13 = 107.6 units.
// A change to that caption format or to kButtonFont needs a matching change here.
float ButtonWidth(const EditorButton& b) {
    // Wide enough for the label and its key at the button's font size.
    const std::size_t characters = b.label.size() + (b.key.empty() ? 0 : b.key.size() + 3);
    return 14.0f + 7.2f * static_cast<float>(characters);
}

} // namespace

// The table holds untranslated literals, and Tr is applied to both halves of a line as the text is
// joined, so each call translates afresh. The lines are written by hand and not derived from the
// buttons, so a changed shortcut must be changed here as well.
std::string EditorHelpText() {
    const std::pair<const char*, const char*> lines[] = {
        {tf::TrNoop("Drag (left mouse, one finger)"),
         tf::TrNoop("move a point, handle, object, bridge end or shape; pan on empty ground")},
        {tf::TrNoop("Middle or right drag, arrows"), tf::TrNoop("pan the view")},
        {tf::TrNoop("Wheel, + and -, two-finger pinch"), tf::TrNoop("zoom")},
        {tf::TrNoop("Home"), tf::TrNoop("show the whole level")},
        {tf::TrNoop("A or Insert"), tf::TrNoop("add a point after the selected point")},
        {tf::TrNoop("Delete or Backspace"), tf::TrNoop("delete the selection")},
        {tf::TrNoop("H"), tf::TrNoop("switch the point's handles: mirrored, broken, none")},
        {tf::TrNoop("T"), tf::TrNoop("switch the shape between Add and Subtract")},
        {tf::TrNoop("Page Up, Page Down"), tf::TrNoop("move the shape earlier or later in the order")},
        {tf::TrNoop("Q, E"), tf::TrNoop("turn the selected object")},
        {tf::TrNoop("1 to 7"), tf::TrNoop("place start, checkpoint, looping, finish, sign, rock, fence")},
        {tf::TrNoop("8, 9, 0"), tf::TrNoop("place a bridge, add a shape, subtract a shape")},
        {tf::TrNoop("F"), tf::TrNoop("place foliage (again: the next set)")},
        {tf::TrNoop("K"), tf::TrNoop("scatter foliage as the generator does")},
        {tf::TrNoop("G, [ and ]"), tf::TrNoop("snapping on or off, finer or coarser grid")},
        {tf::TrNoop("Ctrl+Z, Ctrl+Y"), tf::TrNoop("undo, redo")},
        {tf::TrNoop("Ctrl+S, Ctrl+Shift+S"), tf::TrNoop("save, save as")},
        {tf::TrNoop("F5, F6"), tf::TrNoop("ride the level, or let the autopilot ride it")},
        {tf::TrNoop("F7"), tf::TrNoop("check the level with the autopilot")},
        {tf::TrNoop("F8"), tf::TrNoop("next theme")},
        {tf::TrNoop("Esc"), tf::TrNoop("cancel the tool, close this help")},
        {tf::TrNoop("Ctrl+Q"), tf::TrNoop("quit")},
        {tf::TrNoop("F1 or ?"), tf::TrNoop("show or hide this help")},
    };
    std::string text = tf::Tr("Shortcuts") + "\n\n";
    for (const auto& [keys, what] : lines)
        text += fmt::format("{}  -  {}\n", tf::Tr(keys), tf::Tr(what));
    return text;
}

EditorPanels BuildEditorPanels(tf::SceneObject& canvas, const std::vector<std::vector<EditorButton>>& rows,
                               const std::string& helpText) {
    EditorPanels panels;
    // Offsets are measured from the canvas's top left corner, so y falls as rows are added: the
    // first row is at -6 and the second at -6 - 34 = -40.
    float y = -kMargin;
    for (const std::vector<EditorButton>& row : rows) {
        float x = kMargin;
        for (const EditorButton& b : row) {
            const float width = ButtonWidth(b);
            const std::string label = b.key.empty() ? b.label : fmt::format("{} ({})", b.label, b.key);
            tf::Text* text = nullptr;
            tf::Button& button = MakeButton(canvas, {0, 1}, {x, y}, {width, kRowHeight}, label, text);
            text->gameObject().SetName(label);
            // The button keeps its own copy of the action, because `b` refers to the caller's
            // rows, which may be gone by the time of a click.
            auto action = b.action;
            button.onClick.Add([action] { action(); });
            panels.buttonLabels.push_back(text);
            // With a first button 107.6 wide, the second starts at 6 + 107.6 + 4 = 117.6. Nothing
            // wraps a row that grows wider than the canvas.
            x += width + kGap;
        }
        y -= kRowHeight + kGap;
    }

    tf::RectTransform& statusBar = UiBuild::Place(canvas, "Status", {0, 0}, {0, 0}, {0, 26}, {0, 0});
    // The anchors run from the left to the right edge, so the bar follows the canvas width; a size
    // delta of 0 in x adds nothing to it, and 26 is the height.
    statusBar.SetAnchors({0, 0}, {1, 0});
    statusBar.SetSizeDelta({0, 26});
    UiBuild::Panel(statusBar, kPanelColour, 0);
    tf::RectTransform& statusText = UiBuild::Stretch(statusBar.gameObject(), "Text");
    statusText.SetSizeDelta({-16, 0});
    panels.status = &Text(statusText, "", 14, tf::TextAnchor::MiddleLeft);
    panels.status->horizontalOverflow = tf::HorizontalWrapMode::Overflow;

    // The offset of -80 is fixed and does not follow the number of button rows. A third row would
    // be placed at y = -74, so adding one means checking this position too.
    tf::RectTransform& problems = UiBuild::Place(canvas, "Problems", {1, 1}, {-kMargin, -80}, {360, 220});
    UiBuild::Panel(problems, kPanelColour, 8);
    panels.problemsPanel = &problems.gameObject();
    tf::RectTransform& problemsText = UiBuild::Stretch(problems.gameObject(), "Text");
    problemsText.SetSizeDelta({-16, -12});
    panels.problems = &Text(problemsText, "", 13, tf::TextAnchor::UpperLeft);

    tf::RectTransform& help = UiBuild::Place(canvas, "Help", {0.5f, 0.5f}, {0, -30}, {760, 600});
    UiBuild::Panel(help, glm::vec4(0.03f, 0.04f, 0.06f, 0.94f), 12);
    tf::RectTransform& helpBody = UiBuild::Stretch(help.gameObject(), "Text");
    helpBody.SetSizeDelta({-40, -32});
    Text(helpBody, helpText, 15, tf::TextAnchor::UpperLeft);
    panels.help = &help.gameObject();
    help.gameObject().SetActive(false);

    tf::RectTransform& dialog = UiBuild::Place(canvas, "Dialog", {0.5f, 0.5f}, {0, 0}, {640, 230});
    UiBuild::Panel(dialog, glm::vec4(0.08f, 0.09f, 0.12f, 0.97f), 12);
    panels.dialog = &dialog.gameObject();
    tf::RectTransform& message =
        UiBuild::Place(dialog.gameObject(), "Message", {0.5f, 1}, {0, -16}, {600, 110});
    panels.dialogText = &Text(message, "", 15, tf::TextAnchor::UpperLeft);
    tf::RectTransform& field = UiBuild::Place(dialog.gameObject(), "FileName", {0.5f, 0}, {0, 64}, {600, 32});
    UiBuild::Panel(field, glm::vec4(1.0f), 4);
    auto& input = field.gameObject().AddComponent<tf::InputField>();
    tf::RectTransform& fieldText = UiBuild::Stretch(field.gameObject(), "Text");
    fieldText.SetSizeDelta({-12, 0});
    tf::Text& typed = Text(fieldText, "", 15, tf::TextAnchor::MiddleLeft);
    // Black, because the field's own panel is white, unlike the dark panels behind the other
    // texts.
    typed.color = glm::vec4(0, 0, 0, 1);
    typed.horizontalOverflow = tf::HorizontalWrapMode::Overflow;
    input.textComponent = &typed;
    panels.dialogInput = &input;
    // OK and Cancel are only the first captions; both label pointers are handed back so that the
    // wording can fit the question. Offsets of -110 and 110 with a width of 200 leave 20 units
    // between the buttons.
    panels.dialogYes = &MakeButton(dialog.gameObject(), {0.5f, 0}, {-110, 14}, {200, 36}, tf::Tr("OK"),
                                   panels.dialogYesLabel);
    panels.dialogNo = &MakeButton(dialog.gameObject(), {0.5f, 0}, {110, 14}, {200, 36}, tf::Tr("Cancel"),
                                  panels.dialogNoLabel);
    dialog.gameObject().SetActive(false);
    return panels;
}

} // namespace Pellam
